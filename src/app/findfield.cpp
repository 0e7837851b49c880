/*
 * Runs a text engine of its own in a frame one line high. Key events meant for the drawing surface
 * stop first at eventFilter, which sends the line's own keys through routeKey to the Form handlers
 * and lets the rest pass. The handlers change memo, and refresh then shows the result; settext,
 * typechar and paste act on memo without going through the filter.
 */
#include "app/findfield.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/editorwindow.h"
#include "app/forms.h"
#include "app/virtualkeyboard.h"
#include "engine/keypress.h"
#include "qt/keyrouting.h"
#include "qt/surfacewidget.h"
#include "qt/windowview.h"

namespace {

constexpr int fieldWidth = 360;

// The keys that edit a line, with or without Shift; the rest belong to the window.
bool lineKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: return false;
    }
}

}  // namespace

FindField::FindField(QWidget* parent) : QFrame(parent), view_(new qtplatform::WindowView(*this, *this, this)) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(2, 2, 2, 2);
    box->addWidget(view_);
    view_->horzScrollBar()->hide();
    view_->vertScrollBar()->hide();

    platform::Window& window = view_->window();
    window.color = platform::clWhite;
    window.font.name = "Fixedsys";
    window.font.color = platform::clBlack;
    window.canvas().brushColor = window.color;
    window.canvas().penColor = platform::clBlack;
    // The atlas belongs to the virtual keyboard window, so there is none to point at while that
    // window does not exist.
    memo.atlas = Fthaivk ? &Fthaivk->atlas : nullptr;
    memo.attach(*view_);
    window.onPaint = [this] { memo.paint(); };
    window.onResize = [this] { memo.resize(); };
    memo.newtext();
    // One line of cells.
    memo.setmetrics();
    view_->setFixedSize(fieldWidth, memo.lineh);
    view_->layOut();

    qtplatform::SurfaceWidget* surface = view_->surface();
    surface->setFocusPolicy(Qt::StrongFocus);
    surface->installEventFilter(this);
    // Focus given to the field lands on the surface, so code that compares the focus widget must
    // use typingwidget(), not the field.
    setFocusProxy(surface);
}

QWidget* FindField::typingwidget() const { return view_->surface(); }

void FindField::refresh() { view_->refresh(); }

// The line is filled before selectall, which counts the cells of the new text.
void FindField::settext(std::string_view bytes) {
    memo.newtext();
    memo.lines.set(0, bytes);
    selectall();
}

void FindField::selectall() {
    memo.selectspan(0, 0, 0, memo.cellcount(0));
    refresh();
}

void FindField::typechar(std::uint8_t code) {
    if (memo.hassel) memo.deletesel();
    memo.typechar(code);
    refresh();
}

// The clipboard's first line: the field holds no line break.
void FindField::paste() {
    std::string text = memo.host().clipboard().text();
    // Without a line break find_first_of gives npos, on which erase would throw; min turns it into
    // the size, and nothing is erased. "ab\r\ncd" is cut at 2 and leaves "ab".
    text.erase(std::min(text.find_first_of("\r\n"), text.size()));
    memo.replacesel(text);
    refresh();
}

void FindField::FormKeyDown(std::uint16_t& key, platform::ShiftState shift) {
    // Right stops at the line's end: a field has no virtual space to type blanks into.
    if (key == platform::VK_RIGHT && !(shift & platform::ssShift) && memo.cursorbyte() >= memo.lines[0].size())
        return;
    // Shift+Right gets here even at the line's end; only the plain key is stopped above.
    memo.keydown(key, shift);
}

// What is typed takes the place of the selection, as in any field.
void FindField::FormKeyPress(std::uint8_t& key) {
    // The keyboard modes are read from the editor, so without one the key is dropped.
    if (!fkanvela) return;
    if (memo.hassel) memo.deletesel();
    engine::keypress(memo, {fkanvela->thaikbd, fkanvela->azmode}, key);
}

void FindField::FormMouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
    memo.mousedown(button, shift, x, y);
}

void FindField::FormMouseMove(platform::ShiftState shift, int x, int y) { memo.mousemove(shift, x, y); }

void FindField::FormMouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
    memo.mouseup(button, shift, x, y);
}

void FindField::showWarning(const std::string& text) {
    if (fkanvela) fkanvela->showWarning(text);
}

bool FindField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_->surface()) return QFrame::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Shift and the keypad flag are masked out, so Shift+Left and the keypad's digits count as
    // plain keys.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::ControlModifier && key.key() == Qt::Key_A) {
        if (type == QEvent::KeyPress) selectall();
        return true;
    }
    // Typed characters and the line's keys; Return, Escape, Tab and the rest go to the window.
    const bool typed = mods == Qt::NoModifier && !key.text().isEmpty() && key.text().at(0).isPrint();
    // Backspace and Delete carry no printable text, so lineKey has to name them. Ctrl+V fails both
    // tests and is left to the window's filter.
    if (!typed && !(mods == Qt::NoModifier && lineKey(key.key()))) return false;
    qtplatform::routeKey(event, *this);
    // FormKeyDown and FormKeyPress do not refresh by themselves; this call does it for both.
    refresh();
    return true;
}
