/*
 * Exercises the Edit and Options menus through their actions and shortcuts, using the real desktop
 * clipboard. Item states and check marks are refreshed when a menu is about to show, so the tests
 * emit that signal before reading them. Commands then act on the editor's memo, whose text, font
 * measures and modified state are compared.
 */
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "qstringprinter.h"
#include "qt/windowview.h"
#include "recordingeditor.h"

namespace {

struct EditMenu : ::testing::Test {
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;
    engine::tm& memo = editor.memo;

    // The desktop clipboard outlives each test; text left by an earlier one would enable Paste.
    EditMenu() { QGuiApplication::clipboard()->clear(); }
    // Emitting the signal runs the handlers that update the items without popping up a menu.
    void openEdit() { emit editor.editopt->menu()->aboutToShow(); }
    void openOptions() { emit editor.options->menu()->aboutToShow(); }
    // The expected lists depend on this order: undo, redo, cut, copy, paste, delete, select all.
    std::vector<bool> editStates() const {
        return {editor.Undosel->isEnabled(), editor.Redosel->isEnabled(), editor.Cutsel->isEnabled(),
                editor.Copysel->isEnabled(), editor.Pastesel->isEnabled(), editor.Deletesel->isEnabled(),
                editor.SelectAll->isEnabled()};
    }
    std::vector<bool> optionMarks() const {
        return {editor.Fixedsys->isChecked(), editor.Couriernew->isChecked(), editor.Smallfont->isChecked(),
                editor.Largefont->isChecked(), editor.hardreturn->isChecked()};
    }
};

TEST_F(EditMenu, OpeningShowsWhatCanBeDoneAndTheLineCount) {
    openEdit();
    EXPECT_EQ(editStates(), (std::vector<bool>{false, false, false, false, false, false, true}));
    EXPECT_EQ(editor.nrlines->text(), "1 lines");

    // A selection whose ends coincide still enables the selection commands; there is still
    // nothing to undo or redo.
    memo.selstart();
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    openEdit();
    // Paste is enabled by the text on the clipboard, the other new ones by the selection.
    EXPECT_EQ(editStates(), (std::vector<bool>{false, false, true, true, true, true, true}));

    memo.lines.setText("a\r\nb\r\nc");
    openEdit();
    EXPECT_EQ(editor.nrlines->text(), "3 lines");
}

TEST_F(EditMenu, ShortcutsWithoutASelectionDoNothing) {
    memo.lines.setText("abc");
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    // Had either shortcut written an empty selection to the clipboard, "keep" would be gone.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "keep");
    EXPECT_EQ(memo.lines.text(), "abc\r\n");
}

TEST_F(EditMenu, CommandsGoThroughTheDesktopClipboard) {
    memo.lines.setText("ab\r\n\xA1\xD4");
    editor.SelectAll->trigger();
    EXPECT_TRUE(memo.hassel);
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    // The memo ends its last line with a line break when read as a whole, and selecting everything
    // takes that break along.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("ab\r\n\u0E01\u0E34\r\n"));
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    // Cutting everything leaves one empty line, not a text without lines.
    EXPECT_EQ(memo.lines.text(), "\r\n");

    // Text another program put there comes in as TIS-620.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\u0E02x"));
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo.lines.text(), "\xA2x \r\n");

    memo.gotopos(0, 0);
    memo.selstart();
    memo.gotopos(0, 1);
    memo.selextend();
    openEdit();
    editor.Deletesel->trigger();
    EXPECT_EQ(memo.lines.text(), "x \r\n");
}

TEST_F(EditMenu, OptionsMarksFontsSizesAndHardReturn) {
    platform::Window& window = editor.view()->window();
    openOptions();
    EXPECT_EQ(optionMarks(), (std::vector<bool>{true, false, true, false, false}));
    // Kept as the base for the large size, which must double both measures.
    const int smallLine = memo.lineh, smallCell = memo.cellw;
    EXPECT_EQ(memo.latinx, 1);

    editor.Couriernew->trigger();
    openOptions();
    EXPECT_EQ(optionMarks(), (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(window.font.name, "Courier new");
    EXPECT_TRUE(window.font.bold);
    EXPECT_TRUE(window.canvas().font.bold) << "drawing follows";
    EXPECT_EQ(memo.latinx, 2);

    editor.Largefont->trigger();
    openOptions();
    EXPECT_EQ(optionMarks(), (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(memo.lineh, 2 * smallLine);
    EXPECT_EQ(memo.cellw, 2 * smallCell);
    // latinx doubles twice on the way: from 1 to 2 with the bold Courier, then to 4 with the large
    // size. Size and font are chosen independently, so Courier stays marked.
    EXPECT_EQ(memo.latinx, 4);
    EXPECT_EQ(window.canvas().font.height, 32);

    editor.Fixedsys->trigger();
    editor.Smallfont->trigger();
    openOptions();
    EXPECT_EQ(optionMarks(), (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(window.font.name, "Fixedsys");
    EXPECT_FALSE(window.font.bold);
    EXPECT_EQ(memo.lineh, smallLine);

    editor.hardreturn->trigger();
    EXPECT_TRUE(editor.hardreturn->isChecked());
    EXPECT_TRUE(memo.hardret);
    // Opening the menu again must show the setting as it is and not toggle it.
    openOptions();
    EXPECT_TRUE(editor.hardreturn->isChecked());
    editor.hardreturn->trigger();
    EXPECT_FALSE(editor.hardreturn->isChecked());
    EXPECT_FALSE(memo.hardret);
    // None of the font, size and hard return choices counts as a change to the document.
    EXPECT_FALSE(memo.modified());
}

}  // namespace
