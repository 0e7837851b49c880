// The Search command finds the next occurrence of the selected text.
#include "app/editorwindow.h"

void Tfkanvela::searchesClick() {
    if (!memo.search()) dialogs->message(QStringLiteral("Selected text not found"));
}
