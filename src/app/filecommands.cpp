// The File menu's text commands and the close question. Printing has a file of its own.
#include <QFileInfo>

#include "app/editorwindow.h"
#include "app/localpath.h"
#include "engine/fileerror.h"

void Tfkanvela::showname() {
    setWindowTitle(QFileInfo(textname).fileName() + QLatin1String("-KANVELA"));
    apptitle = windowTitle();
}

void Tfkanvela::filejob(const std::function<void()>& job) {
    try {
        job();
    } catch (const engine::FileError& e) {
        dialogs->fileError(QFile::decodeName(e.what()));
    }
}

void Tfkanvela::newfileselClick() {
    if (!textprompt()) return;
    textname = QStringLiteral("noname.txt");
    showname();
    memo.newtext();
}

void Tfkanvela::OpenfileselClick() {
    if (!textprompt()) return;
    OpenDialog.title = QStringLiteral("Open file");
    OpenDialog.filterIndex = 1;
    OpenDialog.fileName = QStringLiteral("*.txt");
    const std::optional<QString> chosen = dialogs->openFile(OpenDialog);
    if (!chosen) return;
    textname = *chosen;
    showname();
    filejob([this] { memo.loadfile(localPath(textname)); });
}

// Without a file of its own the text goes to "noname.txt" in the current directory.
void Tfkanvela::savefileselClick() {
    showname();
    filejob([this] { memo.savefile(localPath(textname)); });
}

void Tfkanvela::SavefileAsselClick() {
    SaveDialog.title = QStringLiteral("Save file as");
    SaveDialog.filterIndex = 1;
    SaveDialog.fileName = textname;
    SaveDialog.overwritePrompt = true;
    const std::optional<QString> chosen = dialogs->saveFile(SaveDialog);
    if (!chosen) return;
    textname = *chosen;
    savefileselClick();
}

// Closing asks the close question first.
void Tfkanvela::exitselClick() { close(); }

// The text is asked about before the dictionary.
void Tfkanvela::FormCloseQuery(bool& CanClose) {
    CanClose = false;
    if (!textprompt() || !dicprompt()) return;
    CanClose = true;
}
