// The keyboard modes, shown by the window's icon, the virtual keyboard window and input methods.
#include "app/editorwindow.h"
#include "app/forms.h"
#include "app/virtualkeyboard.h"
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

QRect Tfkanvela::cursorcell() const {
    const QPoint cell(memo.originx + (memo.curcol - memo.leftcol) * memo.cellw,
                      memo.originy + (memo.curline - memo.topline) * memo.lineh);
    return {view()->surface()->mapTo(this, cell), QSize(memo.cellw, memo.lineh)};
}

QVariant Tfkanvela::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return cursorcell();
    default: return QMainWindow::inputMethodQuery(query);
    }
}
