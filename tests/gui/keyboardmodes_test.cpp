/*
 * Checks how the Thai layout and the A..Z mode change the window icon, the cursor cell and the
 * bytes that typed keys put into the memo. Modes are switched by F2 and a menu action, or set
 * directly where just their effect on typing matters. The two flags are separate: the layout is
 * kept while A..Z is on and is in force again when it ends. Icons and screen are compared as
 * pixels, so the last test can check the pictures without showing a window.
 */
#include <QAction>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "qt/surfacewidget.h"
#include "qt/windowview.h"
#include "recordingeditor.h"

namespace {

// RGB32 has an opaque alpha, so images compare by colour alone and pixels match constants that
// start with 0xFF.
QImage iconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32); }

struct KeyboardModes : ::testing::Test {
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;

    // A character as a key press brings it, Unicode text included.
    void typeKey(int key, const QString& text) {
        // Built by hand because the text may be a Thai character, which QTest's key functions,
        // taking a char or a key code, do not carry.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&editor, &release);
    }
    void f2() { QTest::keyClick(&editor, Qt::Key_F2); }
    void thaiOnAZ() { editor.ThaonAbisZ->trigger(); }
    QRgb onScreen(int x, int y) const { return editor.view()->surface()->grab().toImage().pixel(x, y); }
    // A pixel of the cursor cell's base area, where the A..Z preview is drawn.
    QRgb cursorCell() const {
        const engine::tm& m = editor.memo;
        // Cell positions are relative to the scrolled view. The added pixel steps inside the cell
        // from its left edge and past the start of the base area.
        return onScreen((m.curcol - m.leftcol) * m.cellw + 1, (m.curline - m.topline) * m.lineh + m.lvlbase + 1);
    }
};

TEST_F(KeyboardModes, TheIconFollowsEachModeChange) {
    struct Step {
        const char* what;
        // A pointer to a fixture method, so that the table can mix key presses and menu actions.
        void (KeyboardModes::*event)();
        bool thaikbd, azmode;
        QIcon Tfkanvela::*icon;
    };
    const Step steps[] = {
        {"F2: Thai layout", &KeyboardModes::f2, true, false, &Tfkanvela::thaiicon},
        {"F2: Latin", &KeyboardModes::f2, false, false, &Tfkanvela::abcicon},
        {"A..Z from Latin", &KeyboardModes::thaiOnAZ, false, true, &Tfkanvela::kanvelaicon},
        {"A..Z off: back to Latin", &KeyboardModes::thaiOnAZ, false, false, &Tfkanvela::abcicon},
        {"F2: Thai layout", &KeyboardModes::f2, true, false, &Tfkanvela::thaiicon},
        {"A..Z from the Thai layout", &KeyboardModes::thaiOnAZ, true, true, &Tfkanvela::kanvelaicon},
        {"F2 in A..Z: back to the Thai layout", &KeyboardModes::f2, true, false, &Tfkanvela::thaiicon},
        {"A..Z again", &KeyboardModes::thaiOnAZ, true, true, &Tfkanvela::kanvelaicon},
        {"A..Z off: back to the Thai layout", &KeyboardModes::thaiOnAZ, true, false, &Tfkanvela::thaiicon},
        {"F2 toggles the layout again", &KeyboardModes::f2, false, false, &Tfkanvela::abcicon},
    };
    // Each step starts in the mode the one before it left, so the order of the table matters. F2
    // within A..Z just ends that mode: thaikbd stays true there, and it takes another F2 to return
    // to Latin.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (this->*step.event)();
        EXPECT_EQ(editor.thaikbd, step.thaikbd);
        EXPECT_EQ(editor.azmode, step.azmode);
        EXPECT_EQ(iconImage(editor.windowIcon()), iconImage(editor.*step.icon));
    }
}

TEST_F(KeyboardModes, ThaiOnAZShowsTheLimeCellAndF2DropsAPendingChoice) {
    thaiOnAZ();
    EXPECT_EQ(cursorCell(), 0xFF00FF00u);
    typeKey(Qt::Key_K, QStringLiteral("k"));
    EXPECT_EQ(editor.memo.azletter, 'K');
    // The choice is still pending here. Leaving the mode must clear it without typing the letter,
    // and the preview must go from the cell.
    f2();
    EXPECT_FALSE(editor.azmode);
    EXPECT_EQ(editor.memo.azletter, 0);
    EXPECT_EQ(editor.memo.lines[0], "");
    EXPECT_EQ(cursorCell(), 0xFFFFFFFFu);
}

TEST_F(KeyboardModes, TypedCharactersByMode) {
    struct Case {
        const char* what;
        bool thaikbd, azmode;
        int key;
        QString text;
        std::string typed;
    };
    const QString ko = QString(QChar(0x0E01));
    const Case cases[] = {
        {"Latin", false, false, Qt::Key_D, "d", "d"},
        {"the Thai layout translates the key", true, false, Qt::Key_D, "d", "\xA1"},
        {"a Unicode Thai letter is typed as its code", false, false, 0x0E01, ko, "\xA1"},
        {"and is not translated again", true, false, 0x0E01, ko, "\xA1"},
        {"nor taken as an A..Z letter", false, true, 0x0E01, ko, "\xA1"},
        {"a letter TIS-620 lacks is dropped", true, false, Qt::Key_Eacute, QString(QChar(0xE9)), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.memo.newtext();
        // Set directly and for both flags, so no case inherits a mode from the one before.
        editor.thaikbd = c.thaikbd;
        editor.azmode = c.azmode;
        // For Thai letters Qt's key code is the code point itself. U+0E01 becomes 0xA1 in all
        // three modes, while the key D gives 0xA1 just through the Thai layout.
        typeKey(c.key, c.text);
        EXPECT_EQ(editor.memo.lines[0], c.typed);
    }
}

TEST_F(KeyboardModes, F4ShowsAndHidesTheVirtualKeyboard) {
    // The same key shows and hides, so the second press depends on the first having worked.
    QTest::keyClick(&editor, Qt::Key_F4);
    EXPECT_TRUE(shown.keyboard.isVisible());
    QTest::keyClick(&editor, Qt::Key_F4);
    EXPECT_FALSE(shown.keyboard.isVisible());
}

TEST(ModeIcons, ShowTheirPictures) {
    Tfkanvela window;
    constexpr QRgb red = 0xFFFF0000, white = 0xFFFFFFFF, navy = 0xFF000080, yellow = 0xFFFFFF00, black = 0xFF000000;
    // Column 0 from the top: the flag's stripes.
    auto column = [](const QImage& image, int x) {
        // Runs of one colour become a single entry, so the check does not depend on stripe
        // heights. Three yellow rows, two black and one yellow would give yellow, black, yellow.
        std::vector<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            if (colours.empty() || colours.back() != image.pixel(x, y)) colours.push_back(image.pixel(x, y));
        return colours;
    };
    const std::vector<QRgb> stripes{red, white, navy, white, red};
    EXPECT_EQ(column(iconImage(window.thaiicon), 0), stripes);
    const QImage abc = iconImage(window.abcicon);
    // Column 0 lies left of the letters and shows nothing but background.
    EXPECT_EQ(column(abc, 0), std::vector<QRgb>{yellow});
    EXPECT_EQ(column(abc, 2), (std::vector<QRgb>{yellow, black, yellow}));  // the A's left stroke
    const QImage both = iconImage(window.kanvelaicon);
    // The combined picture has letters above the flag. Yellow followed by red does not merge, so
    // the list has 3 + 5 = 8 entries.
    std::vector<QRgb> lettersThenStripes{yellow, black, yellow};
    lettersThenStripes.insert(lettersThenStripes.end(), stripes.begin(), stripes.end());
    EXPECT_EQ(column(both, 2), lettersThenStripes);
}

}  // namespace
