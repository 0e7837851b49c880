#include "app/editorwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLayout>
#include <QMenuBar>

#include "app/icons.h"
#include "app/textaccessible.h"
#include "engine/keypress.h"
#include "qt/keyrouting.h"
#include "qt/menubarstyle.h"
#include "qt/screenfit.h"
#include "qt/shortcutdispatcher.h"
#include "qt/surfacewidget.h"
#include "qt/windowview.h"

namespace {

constexpr int outerWidth = 615, outerHeight = 454;

}  // namespace

Tfkanvela::Tfkanvela()
    : view_(new qtplatform::WindowView(*this, *this, this)),
      primary_(QClipboard::Selection, [this] {
          std::int64_t start, length;
          return memo.selrange(start, length) ? memo.lines.slice(start, length) : std::string();
      }),
      accessfeed_(*this, view_->surface()) {
    setObjectName(QStringLiteral("fkanvela"));
    // Once for the program: Qt asks it for the interface of every object a screen reader reaches.
    static const bool textaccessible = (QAccessible::installFactory(TextAccessible::factory), true);
    (void)textaccessible;
    thaiicon = thaiIcon();
    abcicon = abcIcon();
    kanvelaicon = kanvelaIcon();
    OpenDialog.filter = QStringLiteral("Textfiles|*.txt|Dictionaries|*.dic|Documents|*.doc|All files|*.*");
    SaveDialog.defaultExt = QStringLiteral("txt");

    setCentralWidget(view_);
    menuBar()->setNativeMenuBar(false);
    menuBar()->setFocusPolicy(Qt::NoFocus);
    auto* menuStyle = new qtplatform::CompactMenuBarStyle;
    menuStyle->setParent(menuBar());
    menuBar()->setStyle(menuStyle);
    buildmenu();
    qApp->installEventFilter(new qtplatform::ShortcutDispatcher(menuBar(), this));

    platform::Window& window = view_->window();
    window.color = platform::clWhite;
    window.font.name = "Fixedsys";
    window.font.bold = false;
    window.font.color = platform::clBlack;
    setWindowIcon(abcicon);
    // The text surface holds the focus, so that a screen reader follows it there; its keys and
    // input method events are the window's, as the window has no control that would take them.
    qtplatform::SurfaceWidget* surface = view_->surface();
    surface->setFocusPolicy(Qt::StrongFocus);
    surface->setAttribute(Qt::WA_InputMethodEnabled);
    surface->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(surface);
    setFocus();
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    view_->surface()->afterWork = [this] { desktopupdate(); };

    resize(outerWidth, outerHeight);
    qtplatform::keepOnScreen(*this, qtplatform::Placement::CentredFirst);
    // The client size is needed before the window is first shown.
    layout()->activate();
    view_->layOut();

    FormCreate();
}

void Tfkanvela::FormCreate() {
    factor = 40;
    SaveDialog.filter = OpenDialog.filter;
    platform::Window& window = view_->window();
    window.canvas().brushColor = window.color;
    window.canvas().penColor = platform::clBlack;

    // The engine starts at the small size with its origin at the top left; it takes its client
    // size from the window itself.
    memo.attach(*view_);
    memo.hardret = hardreturn->isChecked();
    window.onPaint = [this] { FormPaint(); };
    window.onResize = [this] { formresize(); };

    thaikbd = false;
    azmode = false;
    dictionary.clear();
    dicchanged = false;
    newfileselClick();
    textname = QStringLiteral("noname.txt");
    dicname = QStringLiteral("noname.dic");
    for (QAction* item : {Opendicsel, Appenddicsel, Savedicassel, InsertCursorline, DeleteCursorline, Wordlist})
        item->setEnabled(false);
}

void Tfkanvela::formresize() { memo.resize(); }

void Tfkanvela::FormPaint() { memo.paint(); }

void Tfkanvela::FormKeyDown(std::uint16_t& key, platform::ShiftState shift) {
    if (key != platform::VK_TAB) memo.keydown(key, shift);
}

// Tab never arrives as a key-down; it acts when it is released.
void Tfkanvela::FormKeyUp(std::uint16_t& key, platform::ShiftState shift) {
    if (key == platform::VK_TAB) memo.keydown(key, shift);
}

void Tfkanvela::FormKeyPress(std::uint8_t& key) { engine::keypress(memo, {thaikbd, azmode}, key); }

void Tfkanvela::FormMouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
    QGuiApplication::inputMethod()->reset();  // a click ends what was being composed
    memo.mousedown(button, shift, x, y);
}

void Tfkanvela::FormMouseMove(platform::ShiftState shift, int x, int y) { memo.mousemove(shift, x, y); }

void Tfkanvela::FormMouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
    memo.mouseup(button, shift, x, y);
}

bool Tfkanvela::input(QEvent* event) {
    if (event->type() == QEvent::InputMethod)
        inputmethod(static_cast<QInputMethodEvent&>(*event));
    else if (!qtplatform::routeKey(event, *this))
        return false;
    view_->refresh();
    return true;
}

bool Tfkanvela::event(QEvent* event) { return input(event) || QMainWindow::event(event); }

bool Tfkanvela::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_->surface()) return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::InputMethodQuery) {
        answerinputmethod(static_cast<QInputMethodQueryEvent&>(*event));
        return true;
    }
    return input(event);
}

void Tfkanvela::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    // A print still running would go on behind the closed window: it stops as on ESC.
    if (platform::Printer& printer = view_->printer(); memo.printing() && printer.Printing()) printer.Abort();
}

void Tfkanvela::run(void (Tfkanvela::*handler)()) {
    (this->*handler)();
    view_->refresh();
}

void Tfkanvela::desktopupdate() {
    std::int64_t start, length;
    if (!memo.selrange(start, length)) start = length = 0;
    primary_.track(start, length);
    const QRect cell = cursorcell(view_->surface());
    SurroundingText text = surroundingtext(memo);
    if (cell != imecursor_ || text != imetext_) {
        imecursor_ = cell;
        imetext_ = std::move(text);
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    }
    accessfeed_.afterwork();
}
