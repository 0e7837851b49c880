#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "qstringprinter.h"
#include "recordingeditor.h"
#include "tempdir.h"

namespace {

using States = std::pair<bool, bool>;  // Undo enabled, Redo enabled
const States neither{false, false}, undoOnly{true, false}, redoOnly{false, true}, both{true, true};

struct UndoMenu : ::testing::Test {
    TemporaryCurrentDir dir;  // Ctrl+S writes noname.txt here
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;
    engine::tm& memo = editor.memo;
    FakeDialogs& dialogs = shown.dialogs;

    // The Undo and Redo items as the Edit menu shows them when it opens.
    States states() {
        emit editor.editopt->menu()->aboutToShow();
        return {editor.Undosel->isEnabled(), editor.Redosel->isEnabled()};
    }
    void type(const char* text) { QTest::keyClicks(&editor, QString::fromLatin1(text)); }
    void undo() { QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier); }
    void redo() { QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void save() { QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier); }
    // One step undone and one still done, so both items have something to do.
    void leaveBothToDo() {
        type("ab");
        QTest::keyClick(&editor, Qt::Key_Down);
        type("cd");
        undo();
        ASSERT_EQ(states(), both);
    }
};

TEST_F(UndoMenu, ShortcutsUndoAndRedoTypingAndTheItemsFollow) {
    EXPECT_EQ(states(), neither);
    type("ab");
    EXPECT_EQ(states(), undoOnly);

    undo();
    EXPECT_EQ(memo.lines.text(), "\r\n");
    EXPECT_EQ(memo.curcol, 0);
    EXPECT_EQ(states(), redoOnly);
    undo();  // nothing left: the disabled item does not run, and the key types nothing
    EXPECT_EQ(memo.lines.text(), "\r\n");

    redo();
    EXPECT_EQ(memo.lines.text(), "ab\r\n");
    EXPECT_EQ(memo.curcol, 2);
    EXPECT_EQ(states(), undoOnly);
    EXPECT_EQ(editor.keyPresses, (std::vector<std::uint8_t>{'a', 'b'})) << "no shortcut reached the key handler";

    // Something new done after an undo leaves nothing to redo.
    undo();
    type("x");
    EXPECT_EQ(memo.lines.text(), "x\r\n");
    EXPECT_EQ(states(), undoOnly);
}

TEST_F(UndoMenu, NewAndOpenLeaveNothingToUndoOrRedo) {
    const QString file = dir.path("other.txt");
    writeBytes(file, "other\r\n");
    leaveBothToDo();
    dialogs.answers = {Dialogs::No};
    editor.newfileselClick();
    EXPECT_EQ(states(), neither);

    leaveBothToDo();
    dialogs.answers = {Dialogs::No};
    dialogs.files = {file};
    editor.OpenfileselClick();
    EXPECT_EQ(memo.lines.text(), "other\r\n");
    EXPECT_EQ(states(), neither);
}

TEST_F(UndoMenu, SaveKeepsTheStepsAndUndoingToTheSavedTextLeavesNothingToAskAbout) {
    type("abc");
    save();
    EXPECT_EQ(readBytes(dir.path("noname.txt")), "abc\r\n");
    EXPECT_EQ(states(), undoOnly);
    type("d");
    EXPECT_TRUE(memo.modified());

    undo();
    EXPECT_EQ(memo.lines.text(), "abc\r\n");
    EXPECT_FALSE(memo.modified()) << "the text is the saved one again";
    // Past the saved text it differs from the file once more; redo comes back to it.
    undo();
    EXPECT_EQ(memo.lines.text(), "\r\n");
    EXPECT_TRUE(memo.modified());
    redo();
    EXPECT_FALSE(memo.modified());

    editor.newfileselClick();
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(memo.lines.text(), "\r\n");
    EXPECT_EQ(states(), neither);
}

// Switching the next save to UTF-8 is a change that undoing typing does not take back: closing
// still asks, and "yes" writes the file as UTF-8.
TEST_F(UndoMenu, UndoingTypingAfterTheSwitchToUtf8StillLeavesTheSwitchToSave) {
    const QString file = dir.path("thai.txt");
    writeBytes(file, "\xA1\xA2\r\n");
    dialogs.files = {file};
    editor.OpenfileselClick();
    editor.saveutf8->trigger();
    type("x");
    undo();
    EXPECT_EQ(memo.lines.text(), "\xA1\xA2\r\n");
    EXPECT_TRUE(memo.modified());
    dialogs.answers = {Dialogs::Yes};
    dialogs.files = {file};
    editor.exitselClick();
    EXPECT_EQ(dialogs.asked, QStringList{"Textfile has changed. Save it?"});
    EXPECT_EQ(readBytes(file), "\xE0\xB8\x81\xE0\xB8\x82\r\n");
}

}  // namespace
