/*
 * Runs the commands that could lose or overwrite work and checks what they ask, what they write
 * and whether they go on. Each case resets the text and the scripted dialogs, queues its answers,
 * runs a command, and then compares the questions recorded by the dialogs with the files on disk
 * and the memo's modified state. The dialogs are shared with the editor, so the answers have to be
 * queued before the command runs.
 */
#include <gtest/gtest.h>

#include "qstringprinter.h"
#include "recordingeditor.h"
#include "savepromptcases.h"
#include "tempdir.h"

namespace {

enum class Command { New, Open, Exit };

const char* const textQuestion = "Textfile has changed. Save it?";
const char* const dicQuestion = "Dictionary has changed. Save it?";
const char* const replaceQuestion = "noname.txt already exists. Do you want to replace it?";

struct SavePrompt : ::testing::Test {
    TemporaryCurrentDir dir;
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    FakeDialogs& dialogs = shown.dialogs;

    // A new text, whatever the last case left, named after a file of its own.
    void restart() {
        // The name is set after newtext(), so that the case's own name is the one in force. The
        // dictionary's changed flag is not touched here; a test that needs it sets it itself.
        editor.memo.newtext();
        editor.textname = dir.path("own.txt");
    }
    void typeText() {
        for (const char c : std::string("abc")) editor.memo.typechar(std::uint8_t(c));
    }
    // Runs the command; true when it went on past its prompt.
    bool run(Command command) {
        // Each command shows in its own way that it went on: New leaves a single empty line, Open
        // reaches its file dialog, and Exit leaves canClose true. For Open the requests must have
        // been emptied beforehand, or an older dialog would count.
        switch (command) {
        case Command::New:
            editor.newfileselClick();
            return editor.memo.lines.count() == 1 && editor.memo.lines[0].empty();
        case Command::Open:
            editor.OpenfileselClick();
            return !dialogs.requests.empty() && dialogs.requests.back().title == QLatin1String("Open file");
        case Command::Exit: {
            bool canClose = true;
            // Only the query is called, so the window stays open and the same fixture can serve
            // the next case.
            editor.FormCloseQuery(canClose);
            return canClose;
        }
        }
        return false;
    }
};

TEST_F(SavePrompt, TextQuestionByCommandStateAndAnswer) {
    const QString target = dir.path("saved.txt");
    // Three commands times the six prompt cases make eighteen runs in one window.
    for (const Command command : {Command::New, Command::Open, Command::Exit}) {
        for (const PromptCase& c : promptCases(target, dir.path("missing/x.txt"))) {
            SCOPED_TRACE(std::to_string(int(command)) + ": " + c.what);
            restart();
            // A file saved by the case before would otherwise pass for this one's.
            QFile::remove(target);
            if (c.changed) typeText();
            // Assigns over the same object, so the editor's pointer to it stays good while the old
            // answers and records go.
            dialogs = FakeDialogs();
            dialogs.answers.assign(c.answers.begin(), c.answers.end());
            // A case without a name leaves the queue empty, which stands for a cancelled save
            // dialog.
            if (c.saveAs) dialogs.files.push_back(c.saveAs);

            EXPECT_EQ(run(command), c.goesOn);
            EXPECT_EQ(dialogs.asked, c.changed ? QStringList{textQuestion} : QStringList());
            // "yes" asks for a name even though the text has one.
            const bool askedName = !c.answers.empty() && c.answers[0] == Dialogs::Yes;
            // Looks at the first request and not the last, because Open adds its own dialog after
            // a save that succeeded.
            const bool shownSaveAs =
                !dialogs.requests.empty() && dialogs.requests[0].title == QLatin1String("Save file as");
            EXPECT_EQ(shownSaveAs, askedName);
            EXPECT_FALSE(QFile::exists(dir.path("own.txt")));
            EXPECT_EQ(QFile::exists(target), c.saved);
            if (c.saved) {
                EXPECT_EQ(readBytes(target), "abc\r\n");
            }
            // Only the case with the unwritable name expects an error. An empty optional equals no
            // name, so cases without a save dialog expect none.
            EXPECT_EQ(dialogs.errors.size(), c.saveAs == dir.path("missing/x.txt") ? 1 : 0);
            // A command that stopped changed nothing.
            if (!c.goesOn) {
                EXPECT_TRUE(editor.memo.modified());
                EXPECT_EQ(editor.memo.lines[0], "abc");
            }
        }
    }
}

// The changes to text and dictionary are made anew for each case, so both questions are due unless
// an answer stops the closing first.
TEST_F(SavePrompt, ClosingAsksAboutTheTextBeforeTheDictionary) {
    struct Case {
        const char* what;
        std::vector<int> answers;
        QStringList asked;
        bool closes;
    };
    const Case cases[] = {
        {"cancel at the text: the dictionary is not asked about", {Dialogs::Cancel}, {textQuestion}, false},
        {"cancel at the dictionary", {Dialogs::No, Dialogs::Cancel}, {textQuestion, dicQuestion}, false},
        {"no to both", {Dialogs::No, Dialogs::No}, {textQuestion, dicQuestion}, true},
        {"text saved, dictionary cancelled", {Dialogs::Yes, Dialogs::Cancel}, {textQuestion, dicQuestion}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        typeText();
        editor.dicchanged = true;
        dialogs = FakeDialogs();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        // Queued for every case, though only the one answering yes uses it; the next case's reset
        // drops it.
        dialogs.files.push_back(dir.path("text.txt"));
        EXPECT_EQ(run(Command::Exit), c.closes);
        EXPECT_EQ(dialogs.asked, c.asked);
    }
    // The last case saved the text before the dictionary question stopped the closing.
    EXPECT_EQ(readBytes(dir.path("text.txt")), "abc\r\n");
    // Holds for the last case alone: its save cleared the modified state, although the closing was
    // then refused.
    EXPECT_FALSE(editor.memo.modified());
}

// Goes through the menu command and so really closes the window, where run() only puts the
// question. The first answer must leave it visible for the second try to mean anything.
TEST_F(SavePrompt, ExitClosesTheWindowOnlyWhenTheQuestionAllows) {
    typeText();
    dialogs.answers = {Dialogs::Cancel};
    editor.exitselClick();
    EXPECT_TRUE(editor.isVisible());
    dialogs.answers = {Dialogs::No};
    editor.exitselClick();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(dir.entries().isEmpty()) << "nothing written";
}

TEST_F(SavePrompt, FirstSaveAsksBeforeReplacingANonameTxtItDidNotWrite) {
    const QString noname = dir.path("noname.txt"), other = dir.path("other.txt");
    const std::string theirs = "theirs\r\n", ours = "abc\r\n";
    struct Case {
        const char* what;
        bool there;  // a noname.txt this run did not write
        std::vector<bool> confirmations;
        std::optional<QString> saveAs;  // the save dialog's answer after "no"
        std::string nonameHolds;        // empty: not there
        bool savedOther;
    };
    const Case cases[] = {
        {"none there: written without a question", false, {}, std::nullopt, ours, false},
        {"yes replaces it", true, {true}, std::nullopt, ours, false},
        {"no, then the save dialog cancelled", true, {false}, std::nullopt, theirs, false},
        {"no, then saved under another name", true, {false}, other, theirs, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.memo.newtext();
        editor.textname = QStringLiteral("noname.txt");
        // Cleared for each case, because a save to noname.txt in an earlier one would let the next
        // go without its question.
        editor.wrotenoname = false;
        QFile::remove(noname);
        QFile::remove(other);
        if (c.there) writeBytes(noname, theirs);
        typeText();
        dialogs = FakeDialogs();
        dialogs.confirmations.assign(c.confirmations.begin(), c.confirmations.end());
        if (c.saveAs) dialogs.files.push_back(c.saveAs);

        editor.savefileselClick();
        EXPECT_EQ(dialogs.confirmed, c.there ? QStringList{replaceQuestion} : QStringList());
        EXPECT_TRUE(dialogs.asked.isEmpty()) << "not the Yes/No/Cancel box";
        // The file's presence is tested first, because the case without one has no confirmation to
        // read.
        const bool askedName = c.there && !c.confirmations[0];
        ASSERT_EQ(dialogs.requests.size(), askedName ? 1u : 0u);
        if (askedName) {
            EXPECT_EQ(dialogs.requests[0].title, "Save file as");
            EXPECT_EQ(dialogs.requests[0].fileName, "noname.txt");
        }
        EXPECT_EQ(QFile::exists(noname) ? readBytes(noname) : std::string(), c.nonameHolds);
        EXPECT_EQ(QFile::exists(other), c.savedOther);
        // The text counts as saved once either file holds it. With "no" and a cancelled dialog,
        // noname.txt still holds theirs and other.txt is missing, so it stays modified; with "no"
        // and another name, savedOther makes it unmodified.
        EXPECT_EQ(editor.memo.modified(), c.nonameHolds != ours && !c.savedOther);
    }
}

// Covers the two ways the file becomes the run's own: first by writing it, then by opening it. The
// dialogs are not reset in between, so the checks at the end speak for all three saves.
TEST_F(SavePrompt, ANonameTxtThisRunWroteOrOpenedIsReplacedWithoutAQuestion) {
    const QString noname = dir.path("noname.txt");
    // There is no noname.txt yet, so this save creates it without a question; the save after New
    // then replaces a file this run wrote.
    editor.savefileselClick();
    editor.newfileselClick();
    typeText();
    editor.savefileselClick();
    EXPECT_EQ(readBytes(noname), "abc\r\n");

    // Opened, it is the text's own file.
    editor.wrotenoname = false;
    // With the written mark cleared above, opening the file is the only reason left for the next
    // save to ask nothing.
    dialogs.files.push_back(noname);
    editor.OpenfileselClick();
    typeText();
    editor.savefileselClick();
    // Three letters from the earlier save and three typed after opening make up the six.
    EXPECT_EQ(readBytes(noname), "abcabc\r\n");
    EXPECT_TRUE(dialogs.confirmed.isEmpty());
    EXPECT_EQ(dialogs.requests.size(), 1u) << "only the open dialog";
}

}  // namespace
