// The keyboard modes, shown by the window's icon, the virtual keyboard window and input methods.
#include <QInputMethodEvent>

#include <cstdlib>
#include <optional>

#include "app/editorwindow.h"
#include "app/forms.h"
#include "app/surroundingtext.h"
#include "app/virtualkeyboard.h"
#include "qt/keyrouting.h"
#include "qt/surfacewidget.h"
#include "qt/windowview.h"

const QIcon& Tfkanvela::layouticon() const { return thaikbd ? thaiicon : abcicon; }

void Tfkanvela::virtualkeyboardClick() {
    if (Fthaivk->isVisible())
        Fthaivk->hide();
    else
        Fthaivk->show();
}

// Inside Thai on A..Z it leaves that mode and keeps the layout; otherwise it switches the layout.
void Tfkanvela::Keyboardclick() {
    if (azmode) {
        azmode = false;
        memo.azcancel();
    } else {
        thaikbd = !thaikbd;
    }
    setWindowIcon(layouticon());
}

void Tfkanvela::ThaonAbisZClick() {
    azmode = !azmode;
    if (azmode) {
        setWindowIcon(kanvelaicon);
        memo.azpreview(' ');  // the cursor cell turns lime at once
    } else {
        memo.azcancel();
        setWindowIcon(layouticon());
    }
}

QRect Tfkanvela::cursorcell(const QWidget* widget) const {
    const QPoint cell(memo.originx + (memo.curcol - memo.leftcol) * memo.cellw,
                      memo.originy + (memo.curline - memo.topline) * memo.lineh);
    const qtplatform::SurfaceWidget* surface = view()->surface();
    return {widget == surface ? cell : surface->mapTo(widget, cell), QSize(memo.cellw, memo.lineh)};
}

void Tfkanvela::answerinputmethod(QInputMethodQueryEvent& query) const {
    for (unsigned bit = 0; bit < 32; ++bit) {
        const auto q = Qt::InputMethodQuery(int(query.queries() & (1u << bit)));
        if (q == 0) continue;
        query.setValue(q, q == Qt::ImCursorRectangle ? QVariant(cursorcell(view()->surface())) : inputMethodQuery(q));
    }
    query.accept();
}

// The Thai engines of input methods check each mark against the character before the cursor.
QVariant Tfkanvela::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return cursorcell(this);
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    default: break;
    }
    const SurroundingText t = surroundingtext(memo);
    switch (query) {
    case Qt::ImSurroundingText: return t.text;
    case Qt::ImCursorPosition: return t.cursor;
    case Qt::ImAnchorPosition: return t.anchor;
    case Qt::ImCurrentSelection: return t.text.mid(std::min(t.cursor, t.anchor), std::abs(t.cursor - t.anchor));
    case Qt::ImTextBeforeCursor: return t.text.left(t.cursor);
    case Qt::ImTextAfterCursor: return t.text.mid(t.cursor);
    default: return QMainWindow::inputMethodQuery(query);
    }
}

// A correction of characters just before the cursor replaces them with the commit string; both
// are one undo step. Other replacements are not made: the commit string is typed as it is.
void Tfkanvela::inputmethod(QInputMethodEvent& event) {
    std::optional<engine::tm::Action> step;
    if (const int start = event.replacementStart(); start < 0 && start + event.replacementLength() == 0) {
        step.emplace(memo, false);
        memo.removebefore(-start);
    }
    qtplatform::routeInputMethod(&event, *this);
}
