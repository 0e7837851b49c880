// The keyboard modes, shown by the window's icon, and the virtual keyboard window.
#include "app/editorwindow.h"
#include "app/forms.h"
#include "app/virtualkeyboard.h"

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
