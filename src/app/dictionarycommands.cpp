// The Dictionary menu; its work comes with the dictionary.
#include "app/editorwindow.h"

void Tfkanvela::dicchange() { dicchanged = true; }

void Tfkanvela::DictionaryClick() {}
void Tfkanvela::OpendicselClick() {}
void Tfkanvela::AppenddicselClick() {}
void Tfkanvela::SavedicasselClick() {}
void Tfkanvela::InsertCursorlineClick() {}
void Tfkanvela::DeleteCursorlineClick() {}
void Tfkanvela::WordlistClick() {}
