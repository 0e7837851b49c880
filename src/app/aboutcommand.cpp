// The About command shows the about window, or brings it forward when it is already open.
#include "app/aboutwindow.h"
#include "app/editorwindow.h"
#include "app/forms.h"

void Tfkanvela::aboutClick() {
    fabout->show();
    fabout->raise();
    fabout->activateWindow();
}
