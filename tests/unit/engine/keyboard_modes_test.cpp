/*
 * Checks how typed characters become Thai text in two keyboard modes: azmode, where repeating a
 * letter steps through the Thai letters it offers, and thaikbd, where a character is translated
 * straight to a Thai code. The Keys helper sends a key-down and then the character to one Editor
 * and records what is on offer after each press. The tests compare that record, the first line's
 * text, the pending letter and the pixels of the preview. The last test skips the key-down and
 * hands bytes straight to keypress.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/keypress.h"
#include "fixture.h"
#include "thai/keytables.h"

using engine::KeyboardMode;
using testing_support::bytes;
using testing_support::Editor;

namespace {

// Feeds keys as the window does: a key-down (which drops a pending choice for every key but the
// space bar and the letters), then its character, if it has one.
struct Keys {
    Editor e;
    KeyboardMode mode;
    std::vector<std::uint8_t> offered;  // what each key left on offer, 0 when none

    // The key-down must come first, as in the window: it is what drops the pending letter on Enter
    // or a digit before the character is handled. A ch of -1 stands for a key without a character,
    // such as Shift or Left.
    void press(std::uint16_t vk, int ch) {
        e.memo.keydown(vk, 0);
        if (ch >= 0) {
            std::uint8_t key = std::uint8_t(ch);
            engine::keypress(e.memo, mode, key);
        }
        offered.push_back(e.memo.azletter ? thai::azchoice(char(e.memo.azletter), e.memo.azchoice) : 0);
    }
    // A letter's virtual key is its upper-case code, so 'k' goes out as key-down 0x4B followed by
    // character 0x6B.
    void letter(char c) { press(std::uint16_t(std::toupper(c)), c); }
    std::string text() const { return std::string(e.memo.lines[0]); }
};

}  // namespace

TEST(ThaiOnAZ, ALetterRunsThroughItsChoices) {
    struct Case { std::string keys; std::vector<int> offered; };
    // One offered code is expected per key. T has eight choices, so its ninth press is back at
    // 0xB7; G has one and stays on 0xA1.
    const Case cases[] = {
        {"kkkkkk", {0xA4, 0xA2, 0xA6, 0xA3, 0xA5, 0xA4}},  // slot 6 is empty: back to slot 1
        {"ttttttttt", {0xB7, 0xB5, 0xB6, 0xB8, 0xB2, 0xAF, 0xB0, 0xB1, 0xB7}},
        {"gg", {0xA1, 0xA1}},
        {"kK", {0xA4, 0xA2}},  // either case continues
    };
    for (const Case& c : cases) {
        Keys k;
        k.mode.azmode = true;
        for (char ch : c.keys) k.letter(ch);
        EXPECT_EQ(std::vector<int>(k.offered.begin(), k.offered.end()), c.offered) << c.keys;
        EXPECT_EQ(k.text(), "") << "nothing is typed while a choice is pending";
    }
}

TEST(ThaiOnAZ, CommittingAndDropping) {
    // Here azletter is the upper-case letter still pending at the end, 0 for none. A different
    // letter commits the pending one without starting its own choice, which is why M has to be
    // pressed twice after K.
    struct Case { const char* what; std::function<void(Keys&)> keys; std::string text; int azletter; };
    const Case cases[] = {
        {"K then M types K's letter only", [](Keys& k) { k.letter('k'); k.letter('m'); }, bytes({0xA4}), 0},
        {"a second M starts M's choice", [](Keys& k) { k.letter('k'); k.letter('m'); k.letter('m'); }, bytes({0xA4}), 'M'},
        {"K then space: the letter, no space", [](Keys& k) { k.letter('k'); k.letter('k'); k.press(0x20, ' '); }, bytes({0xA2}), 0},
        {"space alone is typed", [](Keys& k) { k.press(0x20, ' '); k.letter('g'); k.press(0x20, ' '); }, bytes({0x20, 0xA1}), 0},
        {"K then Enter types nothing", [](Keys& k) { k.letter('k'); k.press(platform::VK_RETURN, '\r'); }, "", 0},
        {"K then a digit: only the digit", [](Keys& k) { k.letter('k'); k.press('1', '1'); }, "1", 0},
        {"K then Shift drops the letter", [](Keys& k) { k.letter('k'); k.press(platform::VK_SHIFT, -1); k.letter('g'); k.press(0x20, ' '); }, bytes({0xA1}), 0},
        {"Q is typed as it came", [](Keys& k) { k.mode.thaikbd = true; k.letter('q'); k.letter('Q'); }, "qQ", 0},
    };
    for (const Case& c : cases) {
        Keys k;
        k.mode.azmode = true;
        c.keys(k);
        EXPECT_EQ(k.text(), c.text) << c.what;
        EXPECT_EQ(k.e.memo.azletter, c.azletter) << c.what;
    }
}

TEST(ThaiOnAZ, ThePreviewIsALimeCellWithTheOfferedGlyph) {
    Keys k;
    k.mode.azmode = true;
    k.letter('g');  // offers 0xA1, drawn on the cursor cell's base area
    // The fixture's glyph i has its bar in column i % 12, so 0xA1 gives column 1. The cell is 12
    // pixels wide and its base area covers rows 10 to 25; rows 9 and 26 are probed to show that
    // the preview stays inside.
    const int bar = (0xA1 - 0xA0) % 12;
    EXPECT_EQ(k.e.px(bar, 10), platform::clBlack);
    EXPECT_EQ(k.e.px(bar, 25), platform::clBlack);
    EXPECT_EQ(k.e.px(bar + 1, 10), platform::clLime);
    EXPECT_EQ(k.e.px(11, 25), platform::clLime);
    EXPECT_EQ(k.e.px(0, 9), platform::clWhite);
    EXPECT_EQ(k.e.px(0, 26), platform::clBlack);  // the cursor stays under it
    EXPECT_EQ(k.e.win.canvas().copyMode, platform::CopyMode::SrcCopy);

    k.press(0x20, ' ');  // committed: the letter in cell 0, an empty lime cell after it
    EXPECT_EQ(k.e.px(bar + 1, 10), platform::clWhite);
    // Column 5 of cell 1, where the cursor went after the commit.
    EXPECT_EQ(k.e.px(12 + 5, 10), platform::clLime);
    k.press(platform::VK_LEFT, -1);  // any other key restores the cell
    EXPECT_EQ(k.e.px(12 + 5, 10), platform::clWhite);
}

TEST(KeyboardModes, TheThaiLayoutTranslatesKeyCharactersOnly) {
    Keys k;
    k.mode.thaikbd = true;
    // Virtual key 0 leaves the translation to the character alone. The space comes through
    // unchanged, while '2' becomes '/'.
    for (char c : std::string("dY B2")) k.press(0, c);
    EXPECT_EQ(k.text(), bytes({0xA1, 0xED, 0x20, 0xDA, '/'}));
}

TEST(ThaiOnAZ, EveryByteIsTakenWithOrWithoutAPendingLetter) {
    // Code 0 (Ctrl+Alt+Space brings it) once matched the empty pending letter and aborted.
    for (const bool pending : {false, true}) {
        for (int b = 0; b < 256; ++b) {
            Keys k;
            k.mode.azmode = true;
            if (pending) k.letter('k');
            std::uint8_t key = std::uint8_t(b);
            ASSERT_NO_THROW(engine::keypress(k.e.memo, k.mode, key)) << b << (pending ? " after K" : "");
            // The pending letter and its choice number must be both zero or both set, whatever
            // byte came in.
            EXPECT_EQ(k.e.memo.azletter == 0, k.e.memo.azchoice == 0) << b;
            const char u = char(std::toupper(b));
            // With nothing pending, a letter other than Q starts a choice. With K pending only 'k'
            // or 'K' keeps one going: 'm' commits K and leaves nothing pending.
            const bool startsChoice = b < 0x80 && u >= 'A' && u <= 'Z' && u != 'Q' && (!pending || u == 'K');
            EXPECT_EQ(k.e.memo.azletter != 0, startsChoice) << b << (pending ? " after K" : "");
        }
    }
    Keys k;
    k.mode.azmode = true;
    std::uint8_t nul = 0;
    engine::keypress(k.e.memo, k.mode, nul);
    EXPECT_EQ(k.text(), "") << "a code 0 is dropped by typechar";
}
