// The keyboard modes and the windows shown from the menu bar; their work comes with the
// keyboard modes, the virtual keyboard and the about window.
#include "app/editorwindow.h"

void Tfkanvela::virtualkeyboardClick() {}
void Tfkanvela::Keyboardclick() {}
void Tfkanvela::ThaonAbisZClick() {}
