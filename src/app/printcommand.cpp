// The Print command prints the selection or the whole text.
#include "app/editorwindow.h"

void Tfkanvela::PrintselClick() {}
