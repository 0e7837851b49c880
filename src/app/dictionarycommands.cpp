// The Dictionary menu and Wordlist: the sorted word list, its files and the cursor line.
#include <QFileInfo>

#include "app/editorwindow.h"
#include "app/localpath.h"
#include "engine/textfile.h"

namespace {

// The engine's word-list pass: it takes the dictionary and, in this program, does nothing.
void wordlist(const DictionaryList&) {}

}  // namespace

void Tfkanvela::dicchange() { dicchanged = true; }

void Tfkanvela::DictionaryClick() {
    nrdiclines->setText(QString::number(dictionary.count()) + QLatin1String(" lines"));
    Appenddicsel->setEnabled(!dictionary.isEmpty());
    Savedicassel->setEnabled(!dictionary.isEmpty());
}

// A file that cannot be read leaves the entries and dicchanged as they were; the name already shows.
void Tfkanvela::OpendicselClick() {
    if (!dicprompt()) return;
    const std::optional<QString> chosen = choosetoopen(QStringLiteral("Open dictionary"), 2, QStringLiteral("*.dic"));
    if (!chosen) return;
    dicname = *chosen;
    dictname->setText(QFileInfo(dicname).fileName());
    filejob([this] {
        engine::LineList lines;
        unholdablenote(dicname, engine::readtextfile(localPath(dicname), lines).unholdable);
        dictionary.assign(lines);
        dicchanged = false;
    });
}

// The appended file becomes the dictionary's name; the menu shows the names joined by "+".
void Tfkanvela::AppenddicselClick() {
    if (!dicprompt()) return;
    const std::optional<QString> chosen = choosetoopen(QStringLiteral("Append dictionary"), 2, QStringLiteral("*.dic"));
    if (!chosen) return;
    dicname = *chosen;
    dictname->setText(dictname->text() + QLatin1Char('+') + QFileInfo(dicname).fileName());
    filejob([this] {
        engine::LineList lines;
        unholdablenote(dicname, engine::readtextfile(localPath(dicname), lines).unholdable);
        dictionary.add(lines);
    });
}

// The menu keeps showing the name the dictionary was opened under.
void Tfkanvela::SavedicasselClick() {
    const std::optional<QString> chosen = choosetosave(QStringLiteral("Save dictionary as"), 2, dicname);
    if (!chosen) return;
    dicname = *chosen;
    filejob([this] {
        engine::LineList lines;
        lines.splice(0, 0, dictionary.lines());
        engine::writetextfile(localPath(dicname), lines);
        dicchanged = false;
    });
}

// A line already there only beeps.
void Tfkanvela::InsertCursorlineClick() {
    const std::string line = memo.cursorlinetext();
    if (line.empty()) return;
    dictionary.add(line);
    dialogs->beep();
}

void Tfkanvela::DeleteCursorlineClick() {
    if (dictionary.remove(memo.cursorlinetext()))
        dialogs->beep();
    else
        dialogs->message(QStringLiteral("Cursorline was not in dictionary"));
}

void Tfkanvela::WordlistClick() {
    if (dictionary.isEmpty()) OpendicselClick();
    if (dictionary.isEmpty()) return;
    fileopt->setEnabled(false);
    Dictionary->setEnabled(false);
    Wordlist->setText(QStringLiteral("&W..Stop"));
    wordlist(dictionary);
    dialogs->beep();
    fileopt->setEnabled(true);
    Dictionary->setEnabled(true);
    Wordlist->setText(QStringLiteral("&Wordlist"));
}
