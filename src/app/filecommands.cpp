// The File menu's text commands and the close question. Printing has a file of its own.
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethod>

#include "app/editorwindow.h"
#include "app/fileprogress.h"
#include "app/localpath.h"
#include "engine/fileerror.h"
#include "qt/windowview.h"

namespace {

const QString nonamefile = QStringLiteral("noname.txt");

}  // namespace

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
    textname = nonamefile;
    showname();
    memo.newtext();
    QGuiApplication::inputMethod()->reset();
}

void Tfkanvela::OpenfileselClick() {
    if (!textprompt()) return;
    const std::optional<QString> chosen = choosetoopen(QStringLiteral("Open file"), 1, QStringLiteral("*.txt"));
    if (!chosen) return;
    openfile(*chosen);
}

// A cancelled load leaves the text as it was, under its own name.
void Tfkanvela::openfile(const QString& path) {
    QGuiApplication::inputMethod()->reset();  // nothing composed goes into the new text
    const QString before = textname;
    textname = path;
    showname();
    try {
        filejob([this] {
            const QString label = QStringLiteral("Opening %1").arg(QFileInfo(textname).fileName());
            unholdablenote(textname, withprogress(this, label, true, [this](const engine::Progress& progress) {
                               return memo.loadfile(localPath(textname), progress);
                           }));
        });
    } catch (const engine::Cancelled&) {
        textname = before;
        showname();
    }
}

// As editors do, a name that is not there yet starts a text of that name, which Save creates.
void Tfkanvela::openatstart(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    if (QFileInfo::exists(full)) {
        openfile(full);
    } else {
        textname = full;
        showname();
    }
    view_->refresh();
}

// Without a file of its own the text goes to "noname.txt" in the current directory. One found there
// that this run did not write is someone else's: Save asks before replacing it, and "no" asks for a name.
void Tfkanvela::savefileselClick() {
    const bool noname = textname == nonamefile;
    if (noname && !wrotenoname && QFileInfo::exists(textname) &&
        !dialogs->confirm(QStringLiteral("noname.txt already exists. Do you want to replace it?"))) {
        SavefileAsselClick();
        return;
    }
    // Measured once: the question and the save's progress take the one pass over the text.
    const engine::SavedText text = memo.tosave();
    if (!savesuncharactered(text)) return;
    showname();
    filejob([this, noname, &text] {
        const QString label = QStringLiteral("Saving %1").arg(QFileInfo(textname).fileName());
        withprogress(this, label, false, [this, &text](const engine::Progress& progress) {
            memo.savefile(localPath(textname), text, progress);
        });
        if (noname) wrotenoname = true;
    });
}

// A byte without a character becomes U+FFFD in UTF-8 and is lost from the file: asked first.
bool Tfkanvela::savesuncharactered(const engine::SavedText& text) {
    const auto found = memo.uncharactered(text);
    return !found ||
           dialogs->confirm(QStringLiteral("%1 has bytes that UTF-8 has no character for (line %2: 0x%3). "
                                           "Saved as UTF-8, each becomes U+FFFD. Do you want to save it anyway?")
                                .arg(QFileInfo(textname).fileName())
                                .arg(found->first + 1)
                                .arg(QString::number(found->second, 16).toUpper()));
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
