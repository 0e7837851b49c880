/*
 * Checks the main menu of a new window against one table that describes it row by row. The first
 * test derives the order of names under each parent from the table, then finds the actions by
 * object name and compares caption, shortcut, state and submenu with their rows. The second test
 * triggers two checkable items and reads their marks back. Both build a window of their own, so
 * the table has to match the state right after construction.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "app/editorwindow.h"

namespace {

// One row of the table. Rows with the same parent must stand in menu order, since the expected
// order is read off the table. The name is the action's object name and the key for finding it.
struct Item {
    const char* parent;  // "" on the menu bar
    const char* name;
    const char* caption;  // "-" for a separator
    const char* shortcut;
    bool enabled;
    bool checkable;
    bool checked;
};

// The whole main menu as it stands when the window has been created.
const Item menu[] = {
    {"", "fileopt", "&File", "Ctrl+F", true, false, false},
    {"fileopt", "newfilesel", "&New", "", true, false, false},
    {"fileopt", "Openfilesel", "&Open...", "Ctrl+O", true, false, false},
    {"fileopt", "savefilesel", "&Save", "Ctrl+S", true, false, false},
    {"fileopt", "SavefileAssel", "Save &As...", "", true, false, false},
    {"fileopt", "N1", "-", "", true, false, false},
    {"fileopt", "Printsel", "&Print...", "", true, false, false},
    {"fileopt", "N2", "-", "", true, false, false},
    {"fileopt", "exitsel", "E&xit", "", true, false, false},
    {"", "editopt", "&Edit", "", true, false, false},
    {"editopt", "Undosel", "&Undo", "Ctrl+Z", true, false, false},
    {"editopt", "Redosel", "&Redo", "Ctrl+Shift+Z", true, false, false},
    {"editopt", "N9", "-", "", true, false, false},
    {"editopt", "Cutsel", "Cu&t", "Ctrl+X", true, false, false},
    {"editopt", "Copysel", "&Copy", "Ctrl+C", true, false, false},
    {"editopt", "Pastesel", "&Paste", "Ctrl+V", true, false, false},
    {"editopt", "Deletesel", "Delete", "", true, false, false},
    {"editopt", "N3", "-", "", true, false, false},
    {"editopt", "SelectAll", "Select &All", "", true, false, false},
    {"editopt", "Findreplacesel", "&Find and Replace...", "Ctrl+H", true, false, false},
    {"editopt", "Gotolinesel", "&Go to Line...", "Ctrl+G", true, false, false},
    {"editopt", "N6", "-", "", true, false, false},
    {"editopt", "nrlines", "0", "", true, false, false},
    {"", "virtualkeyboard", "&Virtual Kbd", "F4", true, false, false},
    {"", "keyboard", "&Keyboard F2", "F2", true, false, false},
    {"", "ThaonAbisZ", "&Thai on A..Z", "", true, false, false},
    {"", "searches", "&Search F3", "F3", true, false, false},
    {"", "options", "&Options", "", true, false, false},
    {"options", "Fixedsys", "Font &Fixedsys", "", true, true, false},
    {"options", "Couriernew", "Font &Courier new", "", true, true, false},
    {"options", "N4", "-", "", true, false, false},
    {"options", "Smallfont", "&Small Font", "", true, true, true},
    {"options", "Largefont", "&Large Font", "", true, true, false},
    {"options", "N8", "-", "", true, false, false},
    {"options", "hardreturn", "&Hard Return", "", true, true, false},
    {"options", "N11", "-", "", true, false, false},
    {"options", "saveutf8", "Save as &UTF-8", "", true, true, false},
    {"", "Dictionary", "&Dictionary", "", true, false, false},
    {"Dictionary", "Opendicsel", "&Open...", "", false, false, false},
    {"Dictionary", "Appenddicsel", "&Append...", "", false, false, false},
    {"Dictionary", "Savedicassel", "&Save As ...", "", false, false, false},
    {"Dictionary", "N5", "-", "", true, false, false},
    {"Dictionary", "InsertCursorline", "&Insert Cursorline", "", false, false, false},
    {"Dictionary", "DeleteCursorline", "&Delete Cursorline", "", false, false, false},
    {"Dictionary", "N7", "-", "", true, false, false},
    {"Dictionary", "dictname", "noname.dic", "", true, false, false},
    {"Dictionary", "nrdiclines", "0", "", true, false, false},
    {"", "Wordlist", "&Wordlist", "", false, false, false},
    {"", "N10", " */", "", true, false, false},
    {"N10", "Multiplywith", "&Multiply with 40", "", true, false, false},
    {"N10", "Divideby", "&Divide by 40", "", true, false, false},
    {"N10", "ChangeFactorDivisor", "&Change Factor/Divisor", "", true, false, false},
    {"", "about", "&About...", "", true, false, false},
};

// An action without a name still gives an entry, so an item the table does not know makes the
// lists differ instead of going unnoticed.
QStringList names(const QList<QAction*>& actions) {
    QStringList result;
    for (const QAction* a : actions) result << a->objectName();
    return result;
}

TEST(MainMenu, EveryItemAsAtStartInMenuOrder) {
    Tfkanvela window;
    // Each menu's items, and the menu bar's, in order, as the table lists them.
    QMap<QString, QStringList> expectedOrder;
    // The first row of a parent creates its list and later rows append to it, so the list under
    // editopt starts Undosel, Redosel, N9.
    for (const Item& item : menu) expectedOrder[QString::fromLatin1(item.parent)] << QString::fromLatin1(item.name);
    EXPECT_EQ(names(window.menuBar()->actions()), expectedOrder.value(""));

    for (const Item& item : menu) {
        SCOPED_TRACE(item.name);
        // findChild searches the whole tree of children, so items of submenus are found from the
        // window too. The ASSERT ends the test at the first missing action, because the lines
        // below use the pointer.
        auto* action = window.findChild<QAction*>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr);
        // A separator's caption and shortcut are not compared, but its state is: separator rows
        // must say enabled, not checkable and not checked.
        if (QString::fromLatin1(item.caption) == QLatin1String("-")) {
            EXPECT_TRUE(action->isSeparator());
        } else {
            EXPECT_EQ(action->text(), QString::fromLatin1(item.caption));
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
        }
        EXPECT_EQ(action->isEnabled(), item.enabled);
        EXPECT_EQ(action->isCheckable(), item.checkable);
        EXPECT_EQ(action->isChecked(), item.checked);
        // An action with a submenu must hold the names the table gives under it, in that order:
        // for fileopt the eight from newfilesel to exitsel. One without a submenu must not be a
        // parent in the table, so a menu that was never attached fails here.
        if (QMenu* sub = action->menu()) EXPECT_EQ(names(sub->actions()), expectedOrder.value(item.name));
        else EXPECT_FALSE(expectedOrder.contains(item.name)) << "should hold a menu";
    }
}

// A check mark is its handlers' to set; choosing an item does not toggle it by itself. The size
// items' marks are set only when the Options menu opens.
TEST(MainMenu, ChoosingAnItemLeavesItsCheckMarkAlone) {
    Tfkanvela window;
    // QAction::trigger by default flips a checkable action. That would leave Smallfont, checked at
    // the start, unchecked and Largefont checked, so the pair catches a flip in either direction.
    window.Smallfont->trigger();
    window.Largefont->trigger();
    EXPECT_TRUE(window.Smallfont->isChecked());
    EXPECT_FALSE(window.Largefont->isChecked());
}

}  // namespace
