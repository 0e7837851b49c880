#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "app/editorwindow.h"
#include "app/forms.h"
#include "app/virtualkeyboard.h"
#include "app/virtualkeyboardbar.h"
#include "app/virtualkeyboardkeys.h"
#include "fakedialogs.h"
#include "thai/keytables.h"

namespace {

// Takes ints because a braced list of char would reject codes such as 0xA1 as narrowing where char
// is signed; the cast keeps the low eight bits, so bytes({0xA1, 'm'}) is a two-byte string.
std::string bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += char(c);
    return s;
}

// The program's windows as at start, with the keyboard window shown and active.
struct VirtualKeyboard : ::testing::Test {
    // The editor holds a pointer to this member. The fixture's destructor body runs before members
    // are destroyed, so the pointer stays valid throughout destroyforms().
    FakeDialogs dialogs;
    // Not owned: it is a copy of the global Fthaivk, which is read only once createforms() has
    // run.
    TFthaivk* vk = nullptr;

    VirtualKeyboard() {
        createforms();
        fkanvela->dialogs = &dialogs;
        fkanvela->show();
        vk = Fthaivk;
        vk->show();
        // The keyboard window is shown after the editor and then activated, because the key and
        // shortcut tests rely on it being the active window.
        vk->activateWindow();
        // Throwing makes GoogleTest report a failed set-up; a fatal ASSERT cannot be used in a
        // constructor.
        if (!QTest::qWaitForWindowExposed(vk) || !QTest::qWaitForWindowActive(vk))
            throw std::runtime_error("keyboard window not shown");
    }
    ~VirtualKeyboard() override { destroyforms(); }

    engine::tm& memo() { return fkanvela->memo; }
    // A copy of the first line only, so text on later lines would go unnoticed here.
    std::string text() { return std::string(memo().lines[0]); }

    // Looks the button up by object name beneath ToolBar2 and gives null when no button has that
    // name.
    PictureButton* padButton(const char* name) { return vk->ToolBar2->findChild<PictureButton*>(QLatin1String(name)); }
    // Tile names end in the lower-case letter, so 'K' finds "StaticTextk". Q and V have no tile,
    // and asking for them gives null.
    QLabel* tile(char letter) { return vk->Panel1->findChild<QLabel*>(QStringLiteral("StaticText") + QChar(letter).toLower()); }

    void hover(char letter) { move(tile(letter)); }
    void move(QWidget* widget) {
        const QPointF at = widget->rect().center();
        // The event goes straight to the widget with no button held, so the result does not depend
        // on where the real pointer is.
        QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(widget, &event);
    }
    // The choice buttons on the bar's visible row, left to right.
    std::vector<PictureButton*> shownChoices() {
        std::vector<PictureButton*> shown;
        // isVisible() is also false when a parent is hidden, so with Panel1 switched off this list
        // is empty whatever letter the bar holds.
        for (PictureButton* b : vk->choices)
            if (b->isVisible()) shown.push_back(b);
        return shown;
    }
    void press(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
        // Sending single events lets a test spell out sequences such as press, release, double
        // click, release. The point (5, 5) lies inside the 24 by 24 pad buttons.
        QMouseEvent event(type, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), button, button, {});
        QApplication::sendEvent(widget, &event);
    }
    // What a screen reader reads of a button.
    static QString accessible(QWidget* widget, QAccessible::Text text) {
        // Qt keeps ownership of the interface, so it is not deleted here. A missing one turns into
        // a readable text that makes the comparison fail instead of crashing.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(text) : QStringLiteral("<no interface>");
    }
    // A screen reader's "activate": the press action of the button's accessible interface.
    static void activate(QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        // A fatal assertion leaves only this helper, not the test that called it; the caller then
        // goes on to its own checks.
        ASSERT_TRUE(face && face->actionInterface());
        ASSERT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Long enough for a press that Qt animates to finish.
        QTest::qWait(150);
    }
};

TEST_F(VirtualKeyboard, WindowAndLetterPadAsLaidOut) {
    EXPECT_EQ(vk->windowTitle(), QStringLiteral("Thai virtual keyboard"));
    const Qt::WindowFlags flags = vk->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(vk->minimumSize(), vk->maximumSize()) << "not resizable";
    EXPECT_EQ(vk->width(), 527);
    // The letter pad takes 52 and the keyboard pad 100, and both are shown at the start.
    EXPECT_EQ(vk->clientHeight(), 52 + 100);
    // QIcon has no equality operator, so the icons are compared by the pixels they render at 16 by
    // 16.
    EXPECT_EQ(vk->windowIcon().pixmap(16, 16).toImage(), fkanvela->thaiicon.pixmap(16, 16).toImage());
    ASSERT_EQ(vk->menu->actions(), QList<QAction*>{vk->Switch1});
    EXPECT_EQ(vk->Switch1->text(), QStringLiteral("&Switch"));
    EXPECT_TRUE(vk->Switch1->shortcut().isEmpty());

    QString captions;
    for (std::size_t n = 0; n < vk->tiles.size(); ++n) {
        QLabel* t = vk->tiles[n];
        captions += t->text();
        // Tiles stand edge to edge: the last of the 24 starts at 12 + 21 * 23 = 495 and ends at
        // 516, inside the width of 527.
        EXPECT_EQ(t->geometry(), QRect(12 + 21 * int(n), 1, 21, 22)) << t->text().toStdString();
        EXPECT_EQ(t->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(t->objectName(), QStringLiteral("StaticText") + t->text().toLower());
    }
    EXPECT_EQ(captions, QStringLiteral("ABCDEFGHIJKLMNOPRSTUWXYZ"));
    // The tiles end at 1 + 22 = 23, where the bar begins, and the bar ends at 23 + 28 = 51, within
    // the letter pad's 52.
    EXPECT_EQ(vk->ToolBar1->geometry(), QRect(1, 23, 526, 28));
    // Before any tile is hovered the choice bar is empty.
    EXPECT_TRUE(shownChoices().empty());
}

// A hovered letter, how many choices it offers and where their row begins. The last field differs
// from the first for T, X and Z, whose rows start further left so that they end inside the window:
// T's eight choices begin under R, two tiles back.
struct Hover {
    char letter;
    std::size_t shown;
    char under;  // the tile the first choice starts under
};

TEST_F(VirtualKeyboard, HoveringATileShowsItsChoicesStartingUnderTheTile) {
    const Hover cases[] = {{'B', 1, 'B'}, {'K', 5, 'K'}, {'A', 6, 'A'}, {'T', 8, 'R'}, {'X', 7, 'S'}, {'Z', 6, 'T'}};
    for (const Hover& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        hover(c.letter);
        const std::vector<PictureButton*> shown = shownChoices();
        ASSERT_EQ(shown.size(), c.shown);
        for (std::size_t k = 0; k < shown.size(); ++k) {
            // The visible buttons must be the first ones of vk->choices, in order and without
            // gaps.
            EXPECT_EQ(shown[k], vk->choices[k]);
            // azchoice counts choices from 1 while k counts from 0. For K, the button at k = 2
            // shows picture 6, which is code 0xA6.
            EXPECT_EQ(shown[k]->imageIndex() + 0xA0, thai::azchoice(c.letter, int(k) + 1));
            EXPECT_EQ(shown[k]->y(), shown[0]->y());
        }
        // The button's position is relative to its own parent, so it is mapped to Panel1, the
        // tile's parent, before the two are compared. The row may start at the tile's left edge or
        // one pixel to its right.
        const QRect first(shown.front()->mapTo(vk->Panel1, QPoint()), shown.front()->size());
        EXPECT_LE(first.left() - tile(c.under)->x(), 1);
        EXPECT_GE(first.left(), tile(c.under)->x());
        EXPECT_LE(shown.back()->mapTo(vk, QPoint(shown.back()->width(), 0)).x(), vk->width());
    }
}

TEST_F(VirtualKeyboard, ChoicesStayWhenTheMouseLeavesTheTileAndTypeTheirCode) {
    hover('K');
    // The path from the tile to a choice crosses the bar, and neither move may empty or refill it;
    // otherwise the third choice for K could not be reached.
    move(vk->ToolBar1);
    move(vk->choices[2]);
    EXPECT_EQ(shownChoices().size(), 5u);
    QTest::mousePress(vk->choices[2], Qt::LeftButton);
    QTest::mouseRelease(vk->choices[2], Qt::LeftButton);
    EXPECT_EQ(text(), bytes({0xA6}));
}

TEST_F(VirtualKeyboard, EveryMouseButtonTypesTheCodeAndEachPressOfADoubleClickCounts) {
    PictureButton* koKai = padButton("ko_kai");
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        press(koKai, QEvent::MouseButtonPress, button);
        press(koKai, QEvent::MouseButtonRelease, button);
    }
    EXPECT_EQ(text(), bytes({0xA1, 0xA1, 0xA1}));

    PictureButton* khoKhai = padButton("kho_khai");
    press(khoKhai, QEvent::MouseButtonPress, Qt::LeftButton);
    press(khoKhai, QEvent::MouseButtonRelease, Qt::LeftButton);
    // Qt reports the second press of a double click as MouseButtonDblClick, not MouseButtonPress.
    // A button that answered plain presses alone would type 0xA2 once here instead of twice.
    press(khoKhai, QEvent::MouseButtonDblClick, Qt::LeftButton);
    press(khoKhai, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(text(), bytes({0xA1, 0xA1, 0xA1, 0xA2, 0xA2}));
    EXPECT_EQ(memo().curcol, 5);
}

TEST_F(VirtualKeyboard, ButtonsLeaveAPendingLetterChoiceWhileKeysDropIt) {
    // azkey('k') leaves K waiting in azletter for a choice. The pad button must type its code
    // beside that pending choice without using it up or clearing it.
    fkanvela->azmode = true;
    std::uint8_t k = 'k';
    ASSERT_TRUE(memo().azkey(k));
    QTest::mouseClick(padButton("bo_baimai"), Qt::RightButton);
    EXPECT_EQ(memo().azletter, 'K');
    EXPECT_EQ(text(), bytes({0xBA}));

    // A letter key would keep the choice in the editor window; here every key drops it.
    QTest::keyClick(vk, Qt::Key_M);
    // Zero means that no letter is pending. The m also arrives as a plain character, although
    // azmode is still on.
    EXPECT_EQ(memo().azletter, 0);
    EXPECT_EQ(text(), bytes({0xBA, 'm'}));
}

TEST_F(VirtualKeyboard, KeysTypeTheirPlainCharacterWhateverTheEditorsMode) {
    // Both modes are tried in turn, the Thai layout for "k;" and the letter choice for the last k,
    // and neither may change what is typed.
    fkanvela->thaikbd = true;
    QTest::keyClicks(vk, QStringLiteral("k;"));
    fkanvela->thaikbd = false;
    fkanvela->azmode = true;
    QTest::keyClick(vk, Qt::Key_K);
    EXPECT_EQ(text(), "k;k");
    // A typed key leaves kho khuat on the first choice button, on the bar only if it was shown.
    EXPECT_EQ(vk->choices[0]->imageIndex(), 3);
    EXPECT_TRUE(shownChoices().empty());
    // B offers one choice, 0xBA. The typed a replaces it with 0xA3 on the same, still visible
    // button, so the click below types 0xA3.
    hover('B');
    QTest::keyClick(vk, Qt::Key_A);
    ASSERT_EQ(shownChoices().size(), 1u);
    QTest::mouseClick(vk->choices[0], Qt::LeftButton);
    EXPECT_EQ(text(), bytes({'k', ';', 'k', 'a', 0xA3}));
}

TEST_F(VirtualKeyboard, EditingKeysActOnTheEditorsText) {
    for (const char* name : {"ko_kai", "kho_khai", "kho_khuat"}) QTest::mouseClick(padButton(name), Qt::LeftButton);
    // The text is A1 A2 A3 with the cursor at 3. Left moves it to 2 and Backspace removes A2,
    // leaving the cursor at 1. End and Shift+Left then select A3 for Delete to remove.
    QTest::keyClick(vk, Qt::Key_Left);
    QTest::keyClick(vk, Qt::Key_Backspace);
    EXPECT_EQ(text(), bytes({0xA1, 0xA3}));
    EXPECT_EQ(memo().curcol, 1);
    QTest::keyClick(vk, Qt::Key_End);
    QTest::keyClick(vk, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(memo().hassel);
    QTest::keyClick(vk, Qt::Key_Delete);
    EXPECT_EQ(text(), bytes({0xA1}));

    // Tab goes to neither of this window's key handlers: it moves neither the cursor nor the focus.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyPress(vk, Qt::Key_Tab);
    QTest::keyRelease(vk, Qt::Key_Tab);
    EXPECT_EQ(memo().curcol, 1);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_EQ(text(), bytes({0xA1}));
}

TEST_F(VirtualKeyboard, EditorShortcutsRunWhileItIsActiveWithoutReachingItsKeys) {
    std::vector<std::string> ran;
    // The connections hold a reference to the local list, so these actions must not be triggered
    // once the test body has ended.
    for (QAction* item : {fkanvela->keyboard, fkanvela->searches, fkanvela->virtualkeyboard})
        QObject::connect(item, &QAction::triggered, vk, [&ran, item] { ran.push_back(item->objectName().toStdString()); });
    // The pending K serves as a probe: a key that reached this window's key handler would clear
    // azletter.
    fkanvela->azmode = true;
    std::uint8_t k = 'k';
    ASSERT_TRUE(memo().azkey(k));
    QTest::keyClick(vk, Qt::Key_F3);
    QTest::keyClick(vk, Qt::Key_F4);
    EXPECT_EQ(memo().azletter, 'K') << "the keys went to the keyboard window's key handler";
    // Pressed after the probe has been read, so azletter is checked across F3 and F4 only.
    QTest::keyClick(vk, Qt::Key_F2);
    // The names follow the order of the key presses, F3, F4, F2, not the order in which the
    // actions were connected.
    EXPECT_EQ(ran, (std::vector<std::string>{"searches", "virtualkeyboard", "keyboard"}));
    EXPECT_EQ(text(), "");
}

TEST_F(VirtualKeyboard, FourSwitchesCycleThePadsBackToTheFirstHeight) {
    struct Step {
        bool letterPad, keyboardPad;
        int height;
    };
    // Starting from both pads, each switch gives the next row, and the height is the sum of the
    // pads shown: 52 for letters plus 100 for the keyboard, down to 0 with neither. The menu bar
    // is not counted in it.
    const Step steps[] = {{true, false, 52}, {false, false, 0}, {false, true, 100}, {true, true, 152}};
    hover('K');
    for (const Step& s : steps) {
        vk->Switch1->trigger();
        EXPECT_EQ(vk->Panel1->isVisible(), s.letterPad);
        EXPECT_EQ(vk->ToolBar2->isVisible(), s.keyboardPad);
        EXPECT_EQ(vk->clientHeight(), s.height);
        // The keyboard pad's position matters only while it is shown: directly under the menu bar
        // when alone, 52 lower when the letter pad is above it.
        if (s.keyboardPad) {
            EXPECT_EQ(vk->ToolBar2->y(), vk->menu->height() + (s.letterPad ? 52 : 0));
        }
    }
    EXPECT_EQ(shownChoices().size(), 5u) << "the choice bar keeps its letter";
}

TEST_F(VirtualKeyboard, KeyboardPadHoldsEveryCharacterButThreeInRowsWithNamesAndPictures) {
    // The rows hold 22, 22, 21 and 19 codes, 84 together. Of the characters TIS-620 defines, 0xED,
    // 0xEE and 0xFA have no button.
    const std::vector<int> rows[] = {
        {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2,
         0xB3, 0xB4, 0xB5, 0xB6},
        {0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC7, 0xC8, 0xC9, 0xCA,
         0xCB, 0xCC, 0xCD, 0xCE},
        {0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xC4, 0xC6, 0xE5,
         0xE8, 0xE9, 0xEA},
        {0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xDF, 0xEF, 0xCF, 0xE6, 0xDA, 0xFB, 0xEB, 0xEC,
         0xE7},
    };
    // Fatal because the loop below indexes padButtons with a running counter that nothing else
    // bounds.
    ASSERT_EQ(vk->padButtons.size(), 84);
    int i = 0;
    for (int r = 0; r < 4; ++r) {
        int right = 0;
        for (int code : rows[r]) {
            const PictureButton* b = vk->padButtons[i++];
            EXPECT_EQ(b->imageIndex() + 0xA0, code);
            EXPECT_EQ(b->geometry().size(), QSize(24, 24));
            EXPECT_EQ(b->y(), 2 + 24 * r);
            // Buttons may not overlap but may leave a gap, which is how separators pass; the gaps
            // themselves are measured further down.
            EXPECT_GE(b->x(), right);
            right = b->x() + b->width();
            EXPECT_TRUE(b->isVisible());
        }
    }
    struct Named {
        const char* name;
        int code;
        const char* hint;
    };
    const Named names[] = {
        {"ko_kai", 0xA1, "ko kai"},         {"sara_ai_maimuan", 0xE3, "sara ai maimuan"},
        {"sun", 0xF0, "0 sun"},             {"kao", 0xF9, "9 kao"},
        {"baht", 0xDF, "Bahtsymbol"},       {"karan", 0xEC, "karan (thanthakhat)"},
        {"maitaikhu", 0xE7, "maitaikhu"},
    };
    for (const Named& n : names) {
        const PictureButton* b = padButton(n.name);
        ASSERT_TRUE(b) << n.name;
        EXPECT_EQ(b->imageIndex() + 0xA0, n.code);
        EXPECT_EQ(b->toolTip(), QLatin1String(n.hint));
    }
    // The separators: after lakkhangyao; around fongman; before mai chattawa.
    for (const char* pair : {"lakkhangyao mai_ek", "baht fongman", "fongman paiyannoi", "khomut mai_chattawa"}) {
        const QStringList two = QString::fromLatin1(pair).split(QLatin1Char(' '));
        // Left edges are compared, so the distance is one button's width of 24 plus a separator of
        // 8; neighbours without a separator would be 24 apart.
        EXPECT_EQ(padButton(qPrintable(two[1]))->x() - padButton(qPrintable(two[0]))->x(), 24 + 8) << pair;
    }
    for (const PictureButton* b : vk->padButtons) EXPECT_FALSE(b->toolTip().isEmpty());
}

TEST_F(VirtualKeyboard, ButtonsShowTheirGlyphFromTheAtlas) {
    for (const char* name : {"ko_kai", "sara_u", "khomut"}) {
        PictureButton* b = padButton(name);
        const QImage shot = b->grab().toImage();
        const QImage& glyph = vk->Thaiimage[b->imageIndex()];
        // Somewhere on the button the glyph's ink shows black and its ground does not.
        bool found = false;
        // Tries each offset at which the glyph fits inside the button, so the test does not depend
        // on where the picture is placed. If the glyph were larger than the button, the loops
        // would not run and the check would fail.
        for (int dy = 0; dy + glyph.height() <= shot.height() && !found; ++dy)
            for (int dx = 0; dx + glyph.width() <= shot.width() && !found; ++dx) {
                // A match needs both directions: each inked pixel, one with non-zero alpha, must
                // be opaque black on the button, and each clear pixel must be anything else. A
                // wholly black button therefore does not pass.
                bool same = true;
                for (int y = 0; y < glyph.height() && same; ++y)
                    for (int x = 0; x < glyph.width() && same; ++x)
                        same = (qAlpha(glyph.pixel(x, y)) != 0) == (shot.pixel(dx + x, dy + y) == 0xFF000000);
                found = same;
            }
        EXPECT_TRUE(found) << name;
    }
}

// The expected name is the Thai character, a space and its Thai name in UTF-8; the description is
// the same text as the button's tooltip.
struct Spoken {
    const char* button;
    const char* name;
    const char* description;
};

TEST_F(VirtualKeyboard, PadButtonsAreNamedInThaiAndDescribedByTheirHint) {
    const Spoken cases[] = {
        {"ko_kai", "ก ไก่", "ko kai"},          {"kho_khuat", "ฃ ขวด", "kho khuat"},
        {"so_rusi", "ษ ฤๅษี", "so rusi"},        {"ru", "ฤ ฤ", "ru"},
        {"sara_ai_maimuan", "ใ สระใอไม้ม้วน", "sara ai maimuan"},
        {"mai_ek", "่ ไม้เอก", "mai ek"},        {"sun", "๐ ศูนย์", "0 sun"},
        {"baht", "฿ บาท", "Bahtsymbol"},         {"karan", "์ ทัณฑฆาต", "karan (thanthakhat)"},
    };
    for (const Spoken& c : cases) {
        PictureButton* b = padButton(c.button);
        ASSERT_TRUE(b) << c.button;
        EXPECT_EQ(accessible(b, QAccessible::Name), QString::fromUtf8(c.name)) << c.button;
        EXPECT_EQ(accessible(b, QAccessible::Description), QLatin1String(c.description)) << c.button;
        EXPECT_EQ(b->toolTip(), QLatin1String(c.description)) << c.button;
    }

    // The table names exactly the pad's characters, and every button reads its own code's name.
    std::vector<int> pad, named;
    for (const auto row : padRows())
        for (const PadKey& key : row)
            if (!key.separator()) pad.push_back(key.code);
    for (const thai::CharName& n : thai::padnames) named.push_back(n.code);
    std::sort(pad.begin(), pad.end());
    // Only the pad's codes were sorted, so this also requires padnames to be in ascending order of
    // code, with no code missing or repeated.
    EXPECT_EQ(pad, named);
    for (PictureButton* b : vk->padButtons)
        EXPECT_EQ(accessible(b, QAccessible::Name),
                  QString::fromUtf8(thai::padname(std::uint8_t(b->imageIndex() + 0xA0))))
            << b->objectName().toStdString();
}

TEST_F(VirtualKeyboard, ChoiceButtonsAreNamedAfterTheLetterTheyOfferAndUnusedOnesNotAtAll) {
    // Reads all the choice buttons, hidden ones too, so a name left over from an earlier letter
    // would show up.
    auto names = [this] {
        QStringList n;
        for (PictureButton* b : vk->choices) n << accessible(b, QAccessible::Name);
        return n;
    };
    const QString none;
    EXPECT_EQ(names(), QStringList(8, none)) << "nothing offered before a tile is hovered";
    hover('K');
    EXPECT_EQ(names(), (QStringList{QStringLiteral("ค ควาย"), QStringLiteral("ข ไข่"), QStringLiteral("ฆ ระฆัง"),
                                    QStringLiteral("ฃ ขวด"), QStringLiteral("ฅ คน"), none, none, none}));
    // Going from five choices to one must clear the names K gave to the second to fifth buttons.
    hover('B');
    EXPECT_EQ(names(), (QStringList{QStringLiteral("บ ใบไม้"), none, none, none, none, none, none, none}));
    // A key typed in the window leaves kho khuat on the first button, and its name with it.
    QTest::keyClick(vk, Qt::Key_A);
    EXPECT_EQ(names().front(), QStringLiteral("ฃ ขวด"));
}

TEST_F(VirtualKeyboard, PressActionTypesOnceAsAMousePressDoes) {
    // Gives the third choice button the code 0xA6 that the table below expects of it.
    hover('K');
    const std::pair<PictureButton*, int> cases[] = {{padButton("kho_khai"), 0xA2}, {vk->choices[2], 0xA6}};
    std::string typed;
    for (const auto& [button, code] : cases) {
        SCOPED_TRACE(button->objectName().toStdString());
        // The editor is made active first; otherwise the check that the press activates the
        // keyboard window would prove nothing.
        fkanvela->activateWindow();
        activate(button);
        EXPECT_TRUE(vk->isActiveWindow()) << "the press makes the keyboard window active";
        QTest::mouseClick(button, Qt::LeftButton);
        activate(button);
        // Three codes per button: one press action, one mouse click and one more press action.
        // After both buttons the line holds three 0xA2 followed by three 0xA6, so a press that
        // typed twice or not at all would show.
        typed += std::string(3, char(code));
        EXPECT_EQ(text(), typed);
    }
}

}  // namespace
