/*
 * Sends Qt key and mouse events to the editor and checks what its handlers receive: virtual key
 * codes with shift state, typed bytes, and mouse positions with held buttons. The recording editor
 * keeps separate lists for key downs, presses, key ups and mouse events, and these grow until
 * forget() empties them. Most keys act at each press, repeats included, but Tab acts at its final
 * release. The memo is checked as well, to show that a key took effect the right number of times.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "qt/surfacewidget.h"
#include "qt/windowview.h"
#include "recordingeditor.h"

namespace {

using platform::ssAlt;
using platform::ssCtrl;
using platform::ssLeft;
using platform::ssRight;
using platform::ssShift;
using Key = RecordingEditor::Key;
using Mouse = RecordingEditor::Mouse;

struct Keys : ::testing::Test {
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;

    void send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {},
              bool autoRepeat = false) {
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(&editor, &event);
    }
    // A key held down: its press, `repeats` auto-repeated release and press pairs, its release.
    void hold(int key, const QString& text, int repeats) {
        send(QEvent::KeyPress, key, {}, text);
        // The repeats carry Qt's auto-repeat flag, while the first press and the last release do
        // not. With 5 repeats there are 6 presses and 6 releases.
        for (int i = 0; i < repeats; ++i) {
            send(QEvent::KeyRelease, key, {}, text, true);
            send(QEvent::KeyPress, key, {}, text, true);
        }
        send(QEvent::KeyRelease, key, {}, text);
    }
};

TEST_F(Keys, TabActsOnceAtItsReleaseAndMovesNoFocus) {
    // Remembered because Qt by default uses Tab to move the focus to another widget, which must
    // not happen here.
    QWidget* focus = QApplication::focusWidget();
    send(QEvent::KeyPress, Qt::Key_Tab, {}, QStringLiteral("\t"));
    EXPECT_TRUE(editor.keyDowns.empty());
    EXPECT_TRUE(editor.keyUps.empty());
    EXPECT_EQ(QApplication::focusWidget(), focus);
    send(QEvent::KeyRelease, Qt::Key_Tab, {}, QStringLiteral("\t"));
    EXPECT_EQ(editor.keyUps, (std::vector<Key>{Key{platform::VK_TAB, 0}}));
    EXPECT_EQ(editor.memo.curcol, 8);  // the engine took it once

    editor.forget();
    // Out of six presses and six releases one Tab comes through, at the unflagged release, and the
    // cursor goes from column 8 to 16.
    hold(Qt::Key_Tab, QStringLiteral("\t"), 5);
    EXPECT_TRUE(editor.keyDowns.empty());
    EXPECT_TRUE(editor.keyPresses.empty());
    EXPECT_EQ(editor.keyUps, (std::vector<Key>{Key{platform::VK_TAB, 0}}));
    EXPECT_EQ(editor.memo.curcol, 16);
    EXPECT_EQ(QApplication::focusWidget(), focus);

    // Shift+Tab comes as Backtab.
    editor.forget();
    // QTest also presses and releases Shift around the key. That gives the Shift entries below,
    // and the last has state 0 because Shift is up by then.
    QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor.keyDowns, (std::vector<Key>{Key{platform::VK_SHIFT, ssShift}}));
    EXPECT_EQ(editor.keyUps, (std::vector<Key>{{platform::VK_TAB, ssShift}, {platform::VK_SHIFT, 0}}));
}

TEST_F(Keys, OtherKeysActAtEachPressIncludingAutoRepeats) {
    hold(Qt::Key_Right, {}, 2);
    // The first press and two repeats make three key downs. The releases between them are not
    // reported, so there is one key up.
    EXPECT_EQ(editor.keyDowns, (std::vector<Key>(3, Key{platform::VK_RIGHT, 0})));
    EXPECT_EQ(editor.keyUps, (std::vector<Key>{Key{platform::VK_RIGHT, 0}}));

    editor.forget();
    hold(Qt::Key_A, QStringLiteral("a"), 1);
    EXPECT_EQ(editor.keyDowns, (std::vector<Key>(2, Key{0x41, 0})));
    EXPECT_EQ(editor.keyPresses, (std::vector<std::uint8_t>{'a', 'a'}));
    // The line was empty, so the cursor stood in virtual space at column 3 and typing filled the
    // gap with spaces.
    EXPECT_EQ(editor.memo.lines[0], "   aa");  // typed where the three Right presses left the cursor
}

// One key press and what it must produce: a key down with code and shift state, and the bytes for
// the character handler, empty when nothing is typed.
struct Translation {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    Key down;
    std::vector<std::uint8_t> typed;
};

TEST_F(Keys, PressGivesVirtualKeyShiftStateAndTypedBytes) {
    // The code names the key and the bytes the character. Shift+1 gives code 0x31 but types '!',
    // and keypad 5 has code 0x65 but types '5'. Ctrl+N types 0x0E, as N is the 14th letter.
    // Characters that come without a known key have code 0, and those without a byte type nothing.
    const Translation cases[] = {
        {"letter", Qt::Key_A, {}, "a", {0x41, 0}, {'a'}},
        {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", {0x41, ssShift}, {'A'}},
        {"shifted digit", Qt::Key_Exclam, Qt::ShiftModifier, "!", {0x31, ssShift}, {'!'}},
        {"return", Qt::Key_Return, {}, "\r", {platform::VK_RETURN, 0}, {0x0D}},
        {"delete types nothing", Qt::Key_Delete, {}, "\x7f", {platform::VK_DELETE, 0}, {}},
        {"arrow", Qt::Key_Left, {}, "", {platform::VK_LEFT, 0}, {}},
        {"ctrl letter types its control code", Qt::Key_N, Qt::ControlModifier, "n", {0x4E, ssCtrl}, {0x0E}},
        {"alt letter types nothing", Qt::Key_Q, Qt::AltModifier, "q", {0x51, ssAlt}, {}},
        {"keypad digit", Qt::Key_5, Qt::KeypadModifier, "5", {0x65, 0}, {'5'}},
        {"function key", Qt::Key_F5, {}, "", {0x74, 0}, {}},
        {"shift itself is held", Qt::Key_Shift, {}, "", {platform::VK_SHIFT, ssShift}, {}},
        {"Thai character", 0x0E01, {}, QString(QChar(0x0E01)), {0, 0}, {0xA1}},
        {"Thai tone mark", 0x0E48, {}, QString(QChar(0x0E48)), {0, 0}, {0xE8}},
        {"Latin-1 letter, which TIS-620 lacks", Qt::Key_Eacute, {}, QString(QChar(0xE9)), {0, 0}, {}},
        {"character without a byte", Qt::Key_unknown, {}, QString(QChar(0x2603)), {0, 0}, {}},
        {"Windows' curly quote", Qt::Key_unknown, {}, QString(QChar(0x201C)), {0, 0}, {0x93}},
    };
    for (const Translation& c : cases) {
        SCOPED_TRACE(c.what);
        editor.forget();
        // Presses are sent without releases. The state must come from the event itself, so the
        // case after the Shift key expects 0 again.
        send(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(editor.keyDowns, (std::vector<Key>{c.down}));
        EXPECT_EQ(editor.keyPresses, c.typed);
    }
}

TEST_F(Keys, MouseEventsArriveInClientPixelsWithTheHeldButtons) {
    QWidget* surface = editor.view()->surface();
    // Sent to the text surface, where the pointer acts, and expected in the window's handlers with
    // the same coordinates.
    QTest::mousePress(surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mousePress(surface, Qt::RightButton, {}, QPoint(7, 9));
    QTest::mouseRelease(surface, Qt::RightButton, {}, QPoint(7, 9));
    std::vector<Mouse> clicks;
    // Moves, marked 'm', are left out because just the presses and releases are compared.
    for (const Mouse& m : editor.mice)
        if (m.what != 'm') clicks.push_back(m);
    // A press includes its own button in the state and a release no longer does: Shift with Left,
    // then Shift alone.
    EXPECT_EQ(clicks, (std::vector<Mouse>{
                          {'d', platform::MouseButton::Left, ssShift | ssLeft, 30, 40},
                          {'u', platform::MouseButton::Left, ssShift, 30, 40},
                          {'d', platform::MouseButton::Right, ssRight, 7, 9},
                          {'u', platform::MouseButton::Right, 0, 7, 9},
                      }));
}

}  // namespace

// Under a Thai system layout a letter key reports its Thai character; its code comes from its place.
TEST_F(Keys, AThaiLayoutsLetterKeyHasTheCodeOfItsPlace) {
    // The key code is the Thai character and the native virtual key is 0, so the scan code is what
    // tells which key was pressed. The key down is then D, while the typed byte is still the Thai
    // letter's.
    QKeyEvent press(QEvent::KeyPress, 0x0E01, Qt::NoModifier, 40 /* the D key */, 0, 0, QString(QChar(0x0E01)));
    QApplication::sendEvent(&editor, &press);
    EXPECT_EQ(editor.keyDowns, (std::vector<Key>{Key{'D', 0}}));
    EXPECT_EQ(editor.keyPresses, (std::vector<std::uint8_t>{0xA1}));
}
