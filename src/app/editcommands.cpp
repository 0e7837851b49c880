// The Edit menu and the search; their work comes with the clipboard operations and the search.
#include "app/editorwindow.h"

void Tfkanvela::editoptClick() {}
void Tfkanvela::CutselClick() {}
void Tfkanvela::CopyselClick() {}
void Tfkanvela::PasteselClick() {}
void Tfkanvela::DeleteselClick() {}
void Tfkanvela::SelectAllClick() {}
