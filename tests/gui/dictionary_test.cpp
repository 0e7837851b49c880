/*
 * Runs the dictionary commands against real files in a temporary directory, with FakeDialogs
 * supplying the chosen file names and the answers. Entries are kept sorted and unique without
 * regard to case, and dicchanged tells whether they differ from what was read or saved. Opening,
 * appending and closing ask about saving while that flag is set. Two names are followed
 * separately: dicname is the path used last, while the dictname caption joins the names of the
 * files opened and appended.
 */
#include <QAction>
#include <QDir>
#include <QLocale>

#include <functional>

#include <gtest/gtest.h>

#include "qstringprinter.h"
#include "recordingeditor.h"
#include "savepromptcases.h"
#include "tempdir.h"

namespace {

using Entries = std::vector<std::string>;

const char* const dicQuestion = "Dictionary has changed. Save it?";

// Members are built in this order and destroyed in reverse, so the directory is there before the
// editor and outlasts it.
struct DictionaryMenu : ::testing::Test {
    TemporaryCurrentDir dir;
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    FakeDialogs& dialogs = shown.dialogs;

    Entries entries() const { return editor.dictionary.lines(); }
    // A file of that content chosen in the open dialog of the command.
    void choose(const QString& name, const std::string& bytes, void (Tfkanvela::*command)()) {
        // The file has to exist and its name has to be queued before the command runs, because the
        // command takes the name from the queue and reads the file at once.
        writeBytes(dir.path(name), bytes);
        dialogs.files.push_back(dir.path(name));
        std::invoke(command, editor);
    }
    void open(const QString& name, const std::string& bytes) { choose(name, bytes, &Tfkanvela::OpendicselClick); }
    // Replaces the whole text and puts the cursor on its first line, which is the line the insert
    // and delete commands work on. The second line is there to show that they take no more than
    // that one.
    void cursorOn(const std::string& line) {
        editor.memo.newtext();
        editor.memo.lines.setText(line + "\r\nnext\r\n");
        editor.memo.gotopos(0, 0);
    }
};

TEST_F(DictionaryMenu, OpeningTheMenuShowsTheCountAndEnablesAppendAndSaveOnlyWithEntries) {
    // These items stay disabled whenever the menu opens, with entries or without. Other tests
    // reach the commands by calling their handlers.
    QAction* const kept[] = {editor.Opendicsel, editor.InsertCursorline, editor.DeleteCursorline, editor.Wordlist};
    editor.DictionaryClick();
    EXPECT_EQ(editor.dictname->text(), QStringLiteral("noname.dic"));
    EXPECT_EQ(editor.nrdiclines->text(), QStringLiteral("0 lines"));
    EXPECT_FALSE(editor.Appenddicsel->isEnabled());
    EXPECT_FALSE(editor.Savedicassel->isEnabled());
    for (QAction* item : kept) EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();

    open(QStringLiteral("words.dic"), "b\r\nA\r\na\r\nc\r\n");
    editor.DictionaryClick();
    // Four lines were read, but "a" equals "A" when case is ignored, so three entries remain.
    EXPECT_EQ(editor.nrdiclines->text(), QStringLiteral("3 lines"));
    EXPECT_TRUE(editor.Appenddicsel->isEnabled());
    EXPECT_TRUE(editor.Savedicassel->isEnabled());
    for (QAction* item : kept) EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();

    open(QStringLiteral("empty.dic"), "");
    editor.DictionaryClick();
    EXPECT_EQ(editor.nrdiclines->text(), QStringLiteral("0 lines"));
    EXPECT_FALSE(editor.Appenddicsel->isEnabled());
    EXPECT_FALSE(editor.Savedicassel->isEnabled());
}

// Of lines that differ only in case the first one read stays.
TEST_F(DictionaryMenu, OpenReplacesTheEntriesByTheFileSortedWithoutDuplicates) {
    open(QStringLiteral("first.dic"), "z\r\n");
    // LF, CR and CR LF each end a line here. "a" is dropped after "A", "B" after "b", and the
    // second empty line after the first; one empty line stays as an entry. The "z" of the first
    // file is gone, since opening replaces.
    open(QStringLiteral("words.dic"), "b\nA\ra\r\nc\r\n\r\n\r\nB");
    EXPECT_EQ(entries(), (Entries{"", "A", "b", "c"}));
    EXPECT_EQ(editor.dicname, dir.path("words.dic"));
    EXPECT_EQ(editor.dictname->text(), QStringLiteral("words.dic"));
    EXPECT_FALSE(editor.dicchanged);
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[1].title, QStringLiteral("Open dictionary"));
    EXPECT_EQ(dialogs.requests[1].filterIndex, 2);
    EXPECT_EQ(dialogs.requests[1].fileName, QStringLiteral("*.dic"));
    EXPECT_TRUE(dialogs.asked.isEmpty());

    // Cancelled: nothing changes.
    editor.OpendicselClick();
    // No file was queued, so the open dialog returned no name.
    EXPECT_EQ(entries(), (Entries{"", "A", "b", "c"}));
    EXPECT_EQ(editor.dicname, dir.path("words.dic"));
}

TEST_F(DictionaryMenu, AppendAddsNewLinesAndJoinsTheNames) {
    open(QStringLiteral("a.dic"), "b\r\nA\r\nc\r\n");
    choose(QStringLiteral("known.dic"), "C\r\nB\r\na\r\n", &Tfkanvela::AppenddicselClick);
    // All three lines are known apart from their case, so nothing is added and the dictionary does
    // not count as changed. The names are updated all the same.
    EXPECT_EQ(entries(), (Entries{"A", "b", "c"}));
    EXPECT_FALSE(editor.dicchanged);
    EXPECT_EQ(editor.dictname->text(), QStringLiteral("a.dic+known.dic"));
    EXPECT_EQ(editor.dicname, dir.path("known.dic"));
    EXPECT_EQ(dialogs.requests.back().title, QStringLiteral("Append dictionary"));
    EXPECT_EQ(dialogs.requests.back().filterIndex, 2);
    EXPECT_EQ(dialogs.requests.back().fileName, QStringLiteral("*.dic"));

    choose(QStringLiteral("new.dic"), "d\r\nab\r\nD\r\nB\r\n", &Tfkanvela::AppenddicselClick);
    // "ab" and "d" are new; "D" repeats the "d" added just before it, and "B" repeats "b".
    EXPECT_EQ(entries(), (Entries{"A", "ab", "b", "c", "d"}));
    EXPECT_TRUE(editor.dicchanged);
    EXPECT_EQ(editor.dictname->text(), QStringLiteral("a.dic+known.dic+new.dic"));
}

TEST_F(DictionaryMenu, InsertAndDeleteTheCursorLine) {
    open(QStringLiteral("words.dic"), "b\r\nA\r\nc\r\n");

    cursorOn("");
    editor.InsertCursorlineClick();
    editor.memo.gotopos(5, 0);  // past the last line
    editor.InsertCursorlineClick();
    // An empty line and a position past the end are both passed over silently, while an insert of
    // a line with text beeps even if it was known already.
    EXPECT_EQ(dialogs.beeps, 0);
    EXPECT_EQ(entries(), (Entries{"A", "b", "c"}));

    cursorOn("a");
    editor.InsertCursorlineClick();
    // "a" is in the dictionary as "A": the command beeps, but neither the entries nor dicchanged
    // change.
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(entries(), (Entries{"A", "b", "c"}));
    EXPECT_FALSE(editor.dicchanged);

    cursorOn("Bb");
    editor.InsertCursorlineClick();
    EXPECT_EQ(dialogs.beeps, 2);
    EXPECT_EQ(entries(), (Entries{"A", "b", "Bb", "c"}));
    EXPECT_TRUE(editor.dicchanged);

    // Cleared by hand, so that the flag seen below can only come from the deletion. "C" finds and
    // removes "c", because the lookup ignores case too.
    editor.dicchanged = false;
    cursorOn("C");
    editor.DeleteCursorlineClick();
    EXPECT_EQ(dialogs.beeps, 3);
    EXPECT_EQ(entries(), (Entries{"A", "b", "Bb"}));
    EXPECT_TRUE(editor.dicchanged);

    editor.dicchanged = false;
    // Neither line is an entry, so each attempt shows the message in place of the beep and leaves
    // the flag clear.
    for (const std::string line : {"x", ""}) {
        cursorOn(line);
        editor.DeleteCursorlineClick();
    }
    EXPECT_EQ(dialogs.messages, QStringList(2, QStringLiteral("Cursorline was not in dictionary")));
    EXPECT_EQ(dialogs.beeps, 3);
    EXPECT_EQ(entries(), (Entries{"A", "b", "Bb"}));
    EXPECT_FALSE(editor.dicchanged);
}

TEST_F(DictionaryMenu, SaveAsWritesTheEntriesInOrder) {
    open(QStringLiteral("words.dic"), "b\r\nA\r\na\r\nc\r\n");
    cursorOn("B2");
    editor.InsertCursorlineClick();

    // With no file queued the dialog counts as cancelled, so the flag set by the insertion and the
    // old path remain.
    editor.SavedicasselClick();  // cancelled
    EXPECT_TRUE(editor.dicchanged);
    EXPECT_EQ(editor.dicname, dir.path("words.dic"));

    // The dialog adds the default extension to a name typed without one.
    dialogs.files.push_back(dir.path("saved.txt"));
    editor.SavedicasselClick();
    // A reference into the requests vector; it holds only as long as no further dialog is
    // recorded.
    const FileDialogRequest& request = dialogs.requests.back();
    EXPECT_EQ(request.title, QStringLiteral("Save dictionary as"));
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_EQ(request.fileName, dir.path("words.dic"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("txt"));
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(readBytes(dir.path("saved.txt")), "A\r\nb\r\nB2\r\nc\r\n");
    EXPECT_EQ(editor.dicname, dir.path("saved.txt"));
    EXPECT_FALSE(editor.dicchanged);
    // Saving moves dicname to the new file, but the caption keeps the name of the file that was
    // opened.
    EXPECT_EQ(editor.dictname->text(), QStringLiteral("words.dic"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// What was done before the failure stays; the entries and dicchanged do not change.
TEST_F(DictionaryMenu, FileErrorsAreShownAndStopTheCommand) {
    open(QStringLiteral("words.dic"), "b\r\n");
    editor.dicchanged = true;
    QDir(dir.path(QString())).mkdir(QStringLiteral("folder.dic"));
    struct Case {
        const char* what;
        void (Tfkanvela::*command)();
        QString path;
        QString caption;
    };
    // The order matters, as the cases share one editor and the caption grows: opening sets
    // "missing.dic", appending adds "+folder.dic", and the failed save leaves both.
    const Case cases[] = {
        {"open a missing file", &Tfkanvela::OpendicselClick, dir.path("missing.dic"), "missing.dic"},
        {"append a folder", &Tfkanvela::AppenddicselClick, dir.path("folder.dic"), "missing.dic+folder.dic"},
        {"save into a missing folder", &Tfkanvela::SavedicasselClick, dir.path("none/saved.txt"),
         "missing.dic+folder.dic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.errors.clear();
        // No lets open and append go past the question about the unsaved changes, so that they
        // reach the file error.
        dialogs.answers = {Dialogs::No};
        dialogs.files.push_back(c.path);
        std::invoke(c.command, editor);
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains(c.path)) << dialogs.errors[0].toStdString();
        // The path is taken over before the file is used, so it names the failed file although the
        // entries are still those of words.dic.
        EXPECT_EQ(editor.dicname, c.path);
        EXPECT_EQ(editor.dictname->text(), c.caption);
        EXPECT_EQ(entries(), Entries{"b"});
        EXPECT_TRUE(editor.dicchanged);
    }
    // A failed save must not create the folder it was pointed at.
    EXPECT_FALSE(QDir(dir.path("none")).exists());
}

TEST_F(DictionaryMenu, OpenAndAppendAskFirstWhileTheDictionaryHasChanged) {
    const QString target = dir.path("kept.dic");
    writeBytes(dir.path("other.dic"), "x\r\n");
    for (const auto& [command, title] : {std::pair(&Tfkanvela::OpendicselClick, "Open dictionary"),
                                         std::pair(&Tfkanvela::AppenddicselClick, "Append dictionary")}) {
        for (const PromptCase& c : promptCases(target, dir.path("none/kept.dic"))) {
            SCOPED_TRACE(std::string(title) + ": " + c.what);
            // The target is removed each time, so that its existence below tells whether this very
            // run saved it.
            QFile::remove(target);
            // Cleared before the file is opened, or the setup itself would raise the question. The
            // value of the case is set after the opening, since that leaves the flag false.
            editor.dicchanged = false;
            dialogs = FakeDialogs();
            open(QStringLiteral("words.dic"), "w\r\n");
            editor.dicchanged = c.changed;
            // Drops the request made by the setup, so that the last one left belongs to the
            // command under test.
            dialogs.requests.clear();
            dialogs.answers.assign(c.answers.begin(), c.answers.end());
            // On Yes the save dialog comes before the open dialog and both draw from the same
            // queue, so the name to save under goes in first.
            if (!c.answers.empty() && c.answers[0] == Dialogs::Yes) dialogs.files.push_back(c.saveAs);
            dialogs.files.push_back(dir.path("other.dic"));

            std::invoke(command, editor);
            EXPECT_EQ(dialogs.asked, c.changed ? QStringList{dicQuestion} : QStringList());
            // If the command stops at the question or in the save, the last request is missing or
            // has another title.
            const bool opened = !dialogs.requests.empty() && dialogs.requests.back().title == QLatin1String(title);
            EXPECT_EQ(opened, c.goesOn);
            // Appending leaves "w" and "x", two entries. Opening leaves only "x", and a command
            // that stopped leaves only "w", so both give one.
            EXPECT_EQ(editor.dictionary.count(), c.goesOn && command == &Tfkanvela::AppenddicselClick ? 2 : 1);
            EXPECT_EQ(QFile::exists(target), c.saved);
            if (c.saved) {
                EXPECT_EQ(readBytes(target), "w\r\n");
            }
        }
    }
}

TEST_F(DictionaryMenu, ClosingSavesAChangedDictionaryOnYes) {
    open(QStringLiteral("words.dic"), "w\r\n");
    editor.dicchanged = true;
    dialogs.answers = {Dialogs::Yes};
    dialogs.files.push_back(dir.path("closing.dic"));
    // Starts as false, so that a true afterwards must have been set by FormCloseQuery().
    bool canClose = false;
    editor.FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(dialogs.asked, QStringList{dicQuestion});
    EXPECT_EQ(readBytes(dir.path("closing.dic")), "w\r\n");
}

TEST_F(DictionaryMenu, WordlistOpensADictionaryWhenEmptyThenBeepsAndRestoresTheMenus) {
    // An empty dictionary makes the command ask for a file first; after a cancelled dialog it ends
    // without the beep.
    editor.WordlistClick();  // the open dialog cancelled
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.beeps, 0);

    choose(QStringLiteral("words.dic"), "w\r\n", &Tfkanvela::WordlistClick);
    EXPECT_EQ(entries(), Entries{"w"});
    EXPECT_EQ(dialogs.beeps, 1);

    editor.WordlistClick();
    // Still two requests: the dictionary has entries now, so no file is asked for.
    EXPECT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.beeps, 2);
    EXPECT_TRUE(editor.fileopt->isEnabled());
    EXPECT_TRUE(editor.Dictionary->isEnabled());
    EXPECT_EQ(editor.Wordlist->text(), QStringLiteral("&Wordlist"));
}

// The collation orders a Thai word by its consonant before a leading vowel: เขา sorts between
// ขา and คน, where the bytes would put it last.
TEST(DictionaryCollation, ThaiWordsSortAsTheUsersLocaleSortsThem) {
    const QLocale previous;
    // The Thai locale is in force only while the editor is constructed and is put back before the
    // file is opened. The expected order therefore depends on the editor taking its collation at
    // construction, and the test needs an editor of its own.
    QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));
    TemporaryCurrentDir dir;
    FakeDialogs dialogs;
    Tfkanvela editor;
    editor.dialogs = &dialogs;
    QLocale::setDefault(previous);

    const std::string khon = "\xA4\xB9", khao = "\xE0\xA2\xD2", kha = "\xA2\xD2";
    writeBytes(dir.path("thai.dic"), khon + "\r\nb\r\n" + khao + "\r\nA\r\n" + kha + "\r\n" + khao + "\r\n");
    dialogs.files.push_back(dir.path("thai.dic"));
    editor.OpendicselClick();
    // khao was read twice and appears once. Sorted by bytes, "A" (41) and "b" (62) would come
    // before the Thai words, which start at A2 and above.
    EXPECT_EQ(editor.dictionary.lines(), (Entries{kha, khao, khon, "A", "b"}));
}

}  // namespace
