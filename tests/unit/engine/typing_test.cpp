#include <gtest/gtest.h>

#include <random>

#include "engine/placemark.h"
#include "engine/trim.h"
#include "fixture.h"
#include "thai/charsets.h"

using testing_support::bytes;
using testing_support::Editor;

namespace {

constexpr int K = 0xA1;                        // a consonant
constexpr int I = 0xD4, II = 0xD5, U = 0xD8;   // vowel marks
constexpr int EK = 0xE8, THO = 0xE9;           // tone marks
constexpr int M = 0xE7;                        // maitaikhu
constexpr int RU = 0xC4, SARA_A = 0xD0, SARA_AM = 0xD3, DIGIT = 0xF1;

// Types `code` with the cursor right after the first cell of `line`.
std::string typedOn(const std::string& line, int code) {
    Editor e;
    e.memo.lines.setText(line);
    e.memo.gotopos(0, 1);
    e.memo.typechar(std::uint8_t(code));
    EXPECT_EQ(e.memo.curcol, 1) << "a mark must not move the cursor";
    return std::string(e.memo.lines[0]);
}

}  // namespace

TEST(Typing, PlacementRules) {
    struct Case { std::string before; int code; std::string after; };
    const Case cases[] = {
        // q is maitaikhu: replaced by anything
        {bytes({K, M}), I, bytes({K, I})},
        {bytes({K, M}), EK, bytes({K, EK})},
        {bytes({K, M}), M, bytes({K, M})},
        // q is a vowel mark
        {bytes({K, I}), II, bytes({K, II})},
        {bytes({K, I}), U, bytes({K, U})},            // lower and upper vowels replace each other
        {bytes({K, I}), EK, bytes({K, I, EK})},
        {bytes({K, I}), M, bytes({K, M})},
        // q is a tone over a vowel mark
        {bytes({K, I, EK}), II, bytes({K, II, EK})},
        {bytes({K, I, EK}), THO, bytes({K, I, THO})},
        {bytes({K, I, EK}), M, bytes({K, M})},        // maitaikhu on consonant + sara i + mai ek
        // q is a tone alone
        {bytes({K, EK}), I, bytes({K, I, EK})},
        {bytes({K, EK}), THO, bytes({K, THO})},
        {bytes({K, EK}), M, bytes({K, M})},
        // q is a carrier
        {bytes({K}), I, bytes({K, I})},
        {bytes({K}), EK, bytes({K, EK})},
        {bytes({K}), M, bytes({K, M})},
        {bytes({SARA_AM}), EK, bytes({SARA_AM, EK})}, // a tone on sara am
        {bytes({0x2A}), EK, bytes({0x2A, EK})},
        // q cannot carry a mark
        {"a", EK, "a"},
        {bytes({DIGIT}), EK, bytes({DIGIT})},
        {bytes({SARA_A}), EK, bytes({SARA_A})},
        {bytes({RU}), I, bytes({RU})},
        {bytes({0xE0}), EK, bytes({0xE0})},
        {bytes({0xE1}), EK, bytes({0xE1})},
        {bytes({0xE2}), EK, bytes({0xE2})},
        {bytes({0xE3}), EK, bytes({0xE3})},
        {bytes({0xE4}), M, bytes({0xE4})},
    };
    for (const Case& c : cases) EXPECT_EQ(typedOn(c.before, c.code), c.after) << std::hex << int(uint8_t(c.before.back())) << " + " << c.code;
}

TEST(Typing, WorkedSequenceKeepsBaseVowelTone) {
    // K, V, T, V', T', M, T, V, each mark typed with the cursor just after the cell.
    Editor e;
    e.memo.typechar(K);
    const std::pair<int, std::string> steps[] = {
        {I, bytes({K, I})},       {EK, bytes({K, I, EK})}, {U, bytes({K, U, EK})}, {THO, bytes({K, U, THO})},
        {M, bytes({K, M})},       {EK, bytes({K, EK})},    {I, bytes({K, I, EK})},
    };
    for (const auto& [code, after] : steps) {
        e.memo.typechar(std::uint8_t(code));
        EXPECT_EQ(e.memo.lines[0], after);
    }
    EXPECT_EQ(e.memo.curcol, 1);
}

TEST(Typing, MarkAtColumnZeroIsRefused) {
    Editor e;
    e.memo.lines.setText(bytes({K}));
    e.memo.typechar(EK);
    EXPECT_EQ(e.memo.lines[0], bytes({K}));
    EXPECT_EQ(e.memo.curcol, 0);
}

TEST(Typing, VirtualSpaceIsFilledWithSpacesAndLines) {
    Editor e;
    e.memo.lines.setText(bytes({K, K}));
    e.memo.gotopos(0, 5);
    e.memo.typechar(K);
    EXPECT_EQ(e.memo.lines[0], bytes({K, K, 0x20, 0x20, 0x20, K}));
    EXPECT_EQ(e.memo.curcol, 6);

    e.memo.gotopos(3, 2);  // three lines below the last one
    e.memo.typechar('x');
    ASSERT_EQ(e.memo.lines.count(), 4);
    EXPECT_EQ(e.memo.lines[3], "  x");
    EXPECT_EQ(e.memo.lines[1], "");

    e.memo.gotopos(3, 7);  // a mark past the end lands on the filler space before the cursor
    e.memo.typechar(EK);
    EXPECT_EQ(e.memo.lines[3], "  x    " + bytes({EK}));  // on column 6
    EXPECT_EQ(e.memo.curcol, 7);
}

TEST(Typing, SpacesPastTheEndAreTrimmedButStillModify) {
    Editor e;
    e.memo.lines.setText("ab\tc  ");  // trailing blanks from a file go on the next store
    e.memo.newtext();
    e.memo.lines.setText("ab");
    e.memo.marksaved();
    e.memo.gotopos(0, 2);
    e.memo.typechar(' ');
    EXPECT_EQ(e.memo.lines[0], "ab");
    EXPECT_EQ(e.memo.curcol, 3);
    EXPECT_TRUE(e.memo.modified());
    e.memo.gotopos(0, 9);
    e.memo.typechar(' ');
    EXPECT_EQ(e.memo.lines[0], "ab");
    e.memo.lines.set(0, "ab \t ");
    e.memo.gotopos(0, 0);
    e.memo.typechar('z');
    EXPECT_EQ(e.memo.lines[0], "zab");
}

// Typing edits only the bytes it changes, yet leaves the line that editing a copy of the whole
// line leaves: filled with spaces up to the cursor cell, the code inserted or the mark placed,
// trailing blanks trimmed. Undo gives the line back.
TEST(Typing, EditsInPlaceWhatEditingTheWholeLineGives) {
    const int codes[] = {K, 0xA7, ' ', 'a', I, II, U, EK, THO, M, SARA_AM, SARA_A, DIGIT, '\t'};  // a tab is never typed
    std::mt19937 rng(3);
    Editor e;
    for (int step = 0; step < 4000; ++step) {
        std::string line;
        for (int n = int(rng() % 9); n > 0; --n) line += char(codes[rng() % std::size(codes)]);
        const int col = int(rng() % 12), code = codes[rng() % (std::size(codes) - 1)];
        std::string expected = line;
        const auto p = std::size_t(engine::tm::cellbyte(expected, col));
        if (expected.size() < p) expected.resize(p, ' ');
        if (!thai::markset.contains(std::uint8_t(code)))
            expected.insert(p - 1, 1, char(code));
        else if (col > 0)
            engine::placemark(expected, p, std::uint8_t(code));
        engine::trimright(expected);
        e.memo.lines.setText(line);
        if (line.empty()) e.memo.lines.add("");
        e.memo.gotopos(0, col);
        e.memo.typechar(std::uint8_t(code));
        ASSERT_EQ(e.memo.lines[0], expected) << step;
        e.memo.undo();
        ASSERT_EQ(e.memo.lines[0], line) << step;
    }
}

TEST(Typing, RefusedCodesChangeNothing) {
    Editor e;
    e.memo.marksaved();
    for (int code : {0x00, 0x09, 0x0D, 0x1F, 0x7F, 0x80, 0xA0, 0xFC, 0xFF}) e.memo.typechar(std::uint8_t(code));
    EXPECT_EQ(e.memo.lines[0], "");
    EXPECT_FALSE(e.memo.modified());
    EXPECT_EQ(e.memo.curcol, 0);
}

TEST(Typing, TheFullLineLimit) {
    Editor e;
    e.memo.lines.setText(std::string(1024, 'a'));
    e.memo.gotopos(0, 3);
    e.memo.marksaved();
    e.memo.typechar('b');
    e.memo.typechar(EK);
    EXPECT_EQ(e.memo.lines[0].size(), 1024u);
    EXPECT_FALSE(e.memo.modified());
    e.memo.lines.set(0, std::string(1025, 'a'));
    e.memo.typechar('b');
    EXPECT_EQ(e.memo.lines[0].size(), 1026u);
    EXPECT_EQ(e.memo.lines[0][3], 'b');
}

TEST(Typing, AtTheRightmostColumnOfTheVirtualSpaceARunGoesOnPastIt) {
    Editor e;
    const int last = e.memo.pagecols + 1022;
    e.memo.gotopos(0, last);
    for (char c : std::string("abc")) e.memo.typechar(std::uint8_t(c));
    EXPECT_EQ(e.memo.curcol, last + 3);
    EXPECT_EQ(e.memo.lines[0], std::string(std::size_t(last), ' ') + "abc");
}

TEST(Typing, ALetterTypedWithASelectionKeepsTheSelectedText) {
    Editor e;
    e.memo.lines.setText("hello");
    e.memo.selstart();
    e.memo.gotopos(0, 3);
    e.memo.selextend();
    e.memo.typechar('X');
    EXPECT_FALSE(e.memo.hassel);
    EXPECT_EQ(e.memo.lines[0], "helXlo");
    EXPECT_EQ(e.px(2, 12), platform::clWhite);  // the highlight is gone
}

TEST(Typing, RepaintsTheRestOfTheLineAndMovesTheCursor) {
    Editor e;
    e.show(bytes({0xA2, 0xA3}));
    e.memo.typechar(K);
    const int bar = (K - 0xA0) % 12;
    EXPECT_EQ(e.barIn(0, 10, 26), bar);
    EXPECT_EQ(e.barIn(12, 10, 26), (0xA2 - 0xA0) % 12);
    EXPECT_EQ(e.barIn(24, 10, 26), (0xA3 - 0xA0) % 12);
    EXPECT_EQ(e.px(12, 26), platform::clBlack);  // the cursor under the second cell
    EXPECT_EQ(e.px(0, 26), platform::clWhite);
    e.memo.typechar(EK);
    EXPECT_EQ(e.barIn(0, 5, 10), (EK - 0xA0) % 12);
}

TEST(Typing, RemovingBeforeTheCursorKeepsToItsLine) {
    struct Case { const char* what; std::string before; int col, n; std::string after; int aftercol; };
    const Case cases[] = {
        {"a letter", "ab", 2, 1, "a", 1},
        {"a tone mark leaves the cursor on its cell", bytes({K, I, EK}), 1, 1, bytes({K, I}), 1},
        {"a letter with its marks", bytes({K, I, EK}) + "x", 1, 3, "x", 0},
        {"no further than the line's start", "ab", 1, 5, "b", 0},
        {"from virtual space, the line's end", "ab", 10, 1, "a", 1},
        {"the blanks left at the end go", "a b", 3, 1, "a", 2},
        {"nothing", "ab", 2, 0, "ab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e;
        e.memo.lines.setText(c.before + "\r\nnext");
        e.memo.gotopos(0, c.col);
        e.memo.removebefore(c.n);
        EXPECT_EQ(e.memo.lines[0], c.after);
        EXPECT_EQ(e.memo.lines[1], "next");
        EXPECT_EQ(e.memo.curcol, c.aftercol);
        EXPECT_EQ(e.memo.curline, 0);
    }
}

TEST(Typing, ARemovalAndTheTypingAfterItAreOneStepInOneAction) {
    Editor e;
    e.memo.typechar('a');
    e.memo.typechar('b');
    {
        const engine::tm::Action action(e.memo, false);
        e.memo.removebefore(1);
        e.memo.typechar('c');
        e.memo.typechar('d');
    }
    EXPECT_EQ(e.memo.lines[0], "acd");
    e.memo.undo();
    EXPECT_EQ(e.memo.lines[0], "ab");
    EXPECT_EQ(e.memo.curcol, 2);
}
