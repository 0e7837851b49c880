// The About command shows the about window.
#include "app/editorwindow.h"

void Tfkanvela::aboutClick() {}
