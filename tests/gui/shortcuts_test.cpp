#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/virtualkeyboardbar.h"
#include "recordingeditor.h"
#include "tempdir.h"

namespace {

using Log = std::vector<std::string>;

// Notes every menu that opens ("open:") and every item that runs ("run:").
void watchMenu(const QList<QAction*>& actions, QObject* context, Log& log) {
    for (QAction* action : actions) {
        const std::string name = action->objectName().toStdString();
        if (QMenu* menu = action->menu()) {
            QObject::connect(menu, &QMenu::aboutToShow, context, [&log, name] { log.push_back("open:" + name); });
            watchMenu(menu->actions(), context, log);
        } else {
            QObject::connect(action, &QAction::triggered, context, [&log, name] { log.push_back("run:" + name); });
        }
    }
}

struct Shortcuts : ::testing::Test {
    TemporaryCurrentDir dir;  // Ctrl+S writes noname.txt here
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;
    Log log;

    Shortcuts() { watchMenu(editor.menuBar()->actions(), &editor, log); }

    // The Edit menu's opening enables Undo, Redo, Cut, Copy and Paste: one step is left done and
    // one undone, and all is selected.
    void enableEditItems() {
        engine::tm& memo = editor.memo;
        memo.typechar('a');
        memo.gotopos(memo.curline + 1, 0);
        memo.typechar('b');
        memo.undo();
        memo.selectall();
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    }
    // Nothing of the key but its modifiers went to the window's key handlers.
    void expectKeyTaken() {
        for (const auto* keys : {&editor.keyDowns, &editor.keyUps})
            for (const auto& k : *keys) EXPECT_THAT(k.key, ::testing::AnyOf(platform::VK_CONTROL, platform::VK_SHIFT));
        EXPECT_TRUE(editor.keyPresses.empty());
    }
};

struct ShortcutCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Log runs;
};

TEST_F(Shortcuts, EachRunsItsMenuOpeningThenItsItemOnceAndNeverReachesTheKeyHandlers) {
    const ShortcutCase cases[] = {
        {Qt::Key_F2, Qt::NoModifier, {"run:keyboard"}},
        {Qt::Key_F3, Qt::NoModifier, {"run:searches"}},
        {Qt::Key_F4, Qt::NoModifier, {"run:virtualkeyboard"}},
        {Qt::Key_O, Qt::ControlModifier, {"open:fileopt", "run:Openfilesel"}},
        {Qt::Key_S, Qt::ControlModifier, {"open:fileopt", "run:savefilesel"}},
        {Qt::Key_Z, Qt::ControlModifier, {"open:editopt", "run:Undosel"}},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {"open:editopt", "run:Redosel"}},
        {Qt::Key_X, Qt::ControlModifier, {"open:editopt", "run:Cutsel"}},
        {Qt::Key_C, Qt::ControlModifier, {"open:editopt", "run:Copysel"}},
        {Qt::Key_V, Qt::ControlModifier, {"open:editopt", "run:Pastesel"}},
        {Qt::Key_H, Qt::ControlModifier, {"open:editopt", "run:Findreplacesel"}},
        {Qt::Key_G, Qt::ControlModifier, {"open:editopt", "run:Gotolinesel"}},
        // The File item itself: its menu has no opening handler, so nothing runs.
        {Qt::Key_F, Qt::ControlModifier, {"open:fileopt"}},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
        log.clear();
        editor.forget();
        enableEditItems();
        QTest::keyClick(&editor, c.key, c.modifiers);
        EXPECT_EQ(log, c.runs);
        expectKeyTaken();
    }
}

TEST_F(Shortcuts, ItemDisabledByItsMenuOpeningDoesNotRun) {
    // As the Edit menu's opening disables Cut when there is no selection.
    QObject::connect(editor.editopt->menu(), &QMenu::aboutToShow, &editor, [this] { editor.Cutsel->setEnabled(false); });
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(log, Log{"open:editopt"});
    expectKeyTaken();

    log.clear();
    editor.forget();
    editor.keyboard->setEnabled(false);
    QTest::keyClick(&editor, Qt::Key_F2);
    EXPECT_TRUE(log.empty());
    expectKeyTaken();
}

TEST_F(Shortcuts, WorkWhileTheKeyboardWindowIsActive) {
    shown.keyboard.show();
    shown.keyboard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.keyboard));
    enableEditItems();
    // What the keyboard window's own handlers would leave: a key-down drops a pending A..Z
    // letter, a character shows choice 1 as kho khuat.
    std::uint8_t k = 'k';
    editor.memo.azkey(k);
    shown.keyboard.choices[0]->setImageIndex(0);
    QTest::keyClick(&shown.keyboard, Qt::Key_F4);
    EXPECT_EQ(editor.memo.azletter, 'K');
    QTest::keyClick(&shown.keyboard, Qt::Key_C, Qt::ControlModifier);  // Ctrl itself is a key-down
    EXPECT_EQ(log, (Log{"run:virtualkeyboard", "open:editopt", "run:Copysel"}));
    EXPECT_EQ(shown.keyboard.choices[0]->imageIndex(), 0);

    log.clear();
    QTest::keyClick(&shown.keyboard, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor.memo.lines.text(), "a\r\nb\r\n");
    QTest::keyClick(&shown.keyboard, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.memo.lines.text(), "a\r\n");
    EXPECT_EQ(log, (Log{"open:editopt", "run:Redosel", "open:editopt", "run:Undosel"}));
    EXPECT_EQ(shown.keyboard.choices[0]->imageIndex(), 0);
}

TEST_F(Shortcuts, FollowItemsAndKeysChangedAddedOrRemovedAfterwards) {
    enableEditItems();
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);  // the keys have been looked up once
    log.clear();

    editor.Cutsel->setShortcut(QKeySequence(Qt::Key_F9));
    editor.forget();
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(editor.keyPresses, std::vector<std::uint8_t>{0x18});  // Ctrl+X is a key again
    enableEditItems();
    QTest::keyClick(&editor, Qt::Key_F9);
    EXPECT_EQ(log, (Log{"open:editopt", "run:Cutsel"}));

    // An item added to a menu, then taken out of it.
    QAction* extra = editor.editopt->menu()->addAction(QStringLiteral("Extra"));
    extra->setShortcut(QKeySequence(Qt::Key_F11));
    QObject::connect(extra, &QAction::triggered, &editor, [this] { log.push_back("run:extra"); });
    log.clear();
    editor.forget();
    QTest::keyClick(&editor, Qt::Key_F11);
    EXPECT_EQ(log, (Log{"open:editopt", "run:extra"}));
    expectKeyTaken();
    editor.editopt->menu()->removeAction(extra);
    log.clear();
    QTest::keyClick(&editor, Qt::Key_F11);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(editor.keyDowns.empty());
    delete extra;

    // A caption or an enabled state that changes keeps the keys.
    editor.Pastesel->setText(QStringLiteral("Paste here"));
    editor.Copysel->setEnabled(false);
    log.clear();
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(log, (Log{"open:editopt", "run:Pastesel"}));
}

}  // namespace

// Ctrl with the S key saves also when the system layout gives that key a Thai letter.
TEST_F(Shortcuts, WorkUnderAThaiSystemLayout) {
    QKeyEvent press(QEvent::KeyPress, 0x0E2B, Qt::ControlModifier, 39 /* the S key */, 0, 0, QString());
    QKeyEvent release(QEvent::KeyRelease, 0x0E2B, Qt::ControlModifier, 39, 0, 0, QString());
    QApplication::sendEvent(&editor, &press);
    QApplication::sendEvent(&editor, &release);
    EXPECT_EQ(log, (Log{"open:fileopt", "run:savefilesel"}));
    EXPECT_TRUE(QFile::exists(QStringLiteral("noname.txt")));
    expectKeyTaken();
}
