// Find and Replace: a window of its own beside the text.
#include "app/editorwindow.h"
#include "app/findwindow.h"

void Tfkanvela::FindreplaceselClick() {
    if (!findwindow) findwindow = new FindWindow(*this);
    findwindow->open();
}
