// The question asked before unsaved text or an unsaved dictionary would be lost.
#include "app/editorwindow.h"

bool Tfkanvela::saveprompt(const QString& question, const std::function<bool()>& pending,
                           void (Tfkanvela::*saveas)()) {
    if (!pending()) return true;
    switch (dialogs->ask(question)) {
    case Dialogs::Cancel: return false;
    case Dialogs::Yes:
        // A cancelled dialog or a failed save leaves the flag set.
        (this->*saveas)();
        return !pending();
    default: return true;
    }
}

// Always Save As, even when the text has a file of its own.
bool Tfkanvela::textprompt() {
    return saveprompt(QStringLiteral("Textfile has changed. Save it?"), [this] { return memo.modified(); },
                      &Tfkanvela::SavefileAsselClick);
}

bool Tfkanvela::dicprompt() {
    return saveprompt(QStringLiteral("Dictionary has changed. Save it?"), [this] { return dicchanged; },
                      &Tfkanvela::SavedicasselClick);
}
