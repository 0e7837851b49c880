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

void Tfkanvela::unholdablenote(const QString& name, const std::optional<thai::Unholdable>& found) {
    if (!found) return;
    dialogs->message(QStringLiteral("%1 is UTF-8 text with characters TIS-620 cannot hold (line %2: %3). "
                                    "It is shown byte for byte.")
                         .arg(QFileInfo(name).fileName())
                         .arg(found->line)
                         .arg(QString::fromStdString(found->character)));
}

void Tfkanvela::newfileselClick() {
    if (!textprompt()) return;
    textname = QStringLiteral("noname.txt");
    showname();
    memo.newtext();
}

void Tfkanvela::OpenfileselClick() {
    if (!textprompt()) return;
    const std::optional<QString> chosen = choosetoopen(QStringLiteral("Open file"), 1, QStringLiteral("*.txt"));
    if (!chosen) return;
    textname = *chosen;
    showname();
    filejob([this] { unholdablenote(textname, memo.loadfile(localPath(textname))); });
}

// Without a file of its own the text goes to "noname.txt" in the current directory.
void Tfkanvela::savefileselClick() {
    showname();
    filejob([this] { memo.savefile(localPath(textname)); });
}

std::optional<QString> Tfkanvela::choosetoopen(const QString& title, int filterIndex, const QString& fileName) {
    OpenDialog.title = title;
    OpenDialog.filterIndex = filterIndex;
    OpenDialog.fileName = fileName;
    return dialogs->openFile(OpenDialog);
}

// The save dialog asks before an existing file is overwritten.
std::optional<QString> Tfkanvela::choosetosave(const QString& title, int filterIndex, const QString& fileName) {
    SaveDialog.title = title;
    SaveDialog.filterIndex = filterIndex;
    SaveDialog.fileName = fileName;
    SaveDialog.overwritePrompt = true;
    return dialogs->saveFile(SaveDialog);
}

void Tfkanvela::SavefileAsselClick() {
    const std::optional<QString> chosen = choosetosave(QStringLiteral("Save file as"), 1, textname);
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
