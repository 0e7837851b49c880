/*
 * Sends key codes with shift states to the editor's keydown and checks the text, cursor, scroll
 * position and selection that result. Simple cases are table rows handed to run, which builds a
 * fresh Editor for each, so rows do not depend on one another. The selection and page-down tables
 * have loops of their own, because they also look at window pixels or the top line. The long
 * scrolling test is different: it sends one sequence to a single Editor, so each expected value
 * there builds on the steps before it.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using namespace platform;
using testing_support::bytes;
using testing_support::Editor;

namespace {

struct Key {
    std::uint16_t vk;
    ShiftState shift = 0;
};

// Lines and columns count from 0, and a column is a cell, not a byte. The cursor may stand past a
// line's end or below the text. The text read back ends every line with CR LF, so a before of "ab"
// that no key changes has the after "ab\r\n".
struct Case {
    const char* what;
    std::string before;  // the document's whole text
    int line, col;       // the cursor before
    std::vector<Key> keys;
    std::string after;
    int endline, endcol;
    bool hardret = false;
};

void run(const Case& c) {
    Editor e;
    e.memo.lines.setText(c.before);
    // Set before any key is sent, since it decides whether a plain Return splits the line or just
    // moves to the next one.
    e.memo.hardret = c.hardret;
    e.memo.gotopos(c.line, c.col);
    for (Key k : c.keys) e.memo.keydown(k.vk, k.shift);
    EXPECT_EQ(e.text(), c.after) << c.what;
    EXPECT_EQ(e.memo.curline, c.endline) << c.what;
    EXPECT_EQ(e.memo.curcol, c.endcol) << c.what;
}

// Whether any pixel of the window shows the highlight colour.
bool highlighted(const Editor& e) {
    // Scans the window's surface as already painted; a caller that expects a pending repaint to
    // show must run it first.
    for (int y = 0; y < e.win.clientHeight(); ++y)
        for (int x = 0; x < e.win.clientWidth(); ++x)
            if (e.px(x, y) == e.memo.selcolor) return true;
    return false;
}

// A base letter, a vowel and a tone mark. Joined they are three bytes but one cell, so End on K +
// U + "b" lands on column 2.
const std::string K = bytes({0xA1}), U = bytes({0xD8}), EK = bytes({0xE8});

}  // namespace

TEST(Keys, EditingKeys) {
    // The lengths sit around the 1024-byte limit of a line: 600 + 500 = 1100 must not be joined,
    // while 600 + 424 = 1024 just fits.
    const std::string longA(600, 'a'), longB(500, 'b'), longC(424, 'c');
    // Delete and Backspace treat a Thai cell differently: Delete peels off its last mark, one per
    // press, while Backspace removes all of its bytes at once. Past a line's end Backspace only
    // moves left, from column 5 to 4 on "ab". Tab goes to the next multiple of 8, so 7 gives 8 and
    // 8 gives 16.
    const Case cases[] = {
        {"Delete at a line's end does not join", "ab\r\ncd", 0, 2, {{VK_DELETE}}, "ab\r\ncd\r\n", 0, 2},
        {"Backspace at column 0 joins", "ab\r\ncd", 1, 0, {{VK_BACK}}, "abcd\r\n", 0, 2},
        {"no join over 1024 bytes", longA + "\r\n" + longB, 1, 0, {{VK_BACK}}, longA + "\r\n" + longB + "\r\n", 1, 0},
        {"a join of exactly 1024 bytes", longA + "\r\n" + longC, 1, 0, {{VK_BACK}}, longA + longC + "\r\n", 0, 600},
        {"Delete takes the tone, the vowel, the base", K + U + EK + "x", 0, 0, {{VK_DELETE}}, K + U + "x\r\n", 0, 0},
        {"... then the vowel", K + U + "x", 0, 0, {{VK_DELETE}}, K + "x\r\n", 0, 0},
        {"... then the base", K + "x", 0, 0, {{VK_DELETE}}, "x\r\n", 0, 0},
        {"Backspace takes the whole cell", K + U + EK + "x", 0, 1, {{VK_BACK}}, "x\r\n", 0, 0},
        {"Backspace past a line's end moves only", "ab", 0, 5, {{VK_BACK}}, "ab\r\n", 0, 4},
        {"Backspace below the text moves only", "ab", 3, 2, {{VK_BACK}}, "ab\r\n", 3, 1},
        {"Backspace at the start of the text", "ab", 0, 0, {{VK_BACK}}, "ab\r\n", 0, 0},
        {"Ctrl+Y on one line leaves an empty line", "abc", 0, 2, {{'Y', ssCtrl}}, "\r\n", 0, 2},
        {"Ctrl+Delete deletes the line", "a\r\nb\r\nc", 1, 0, {{VK_DELETE, ssCtrl}}, "a\r\nc\r\n", 1, 0},
        {"Ctrl+N inserts before", "a\r\nb", 1, 1, {{'N', ssCtrl}}, "a\r\n\r\nb\r\n", 1, 1},
        {"line keys below the text do nothing", "a", 2, 0, {{'N', ssCtrl}, {'Y', ssCtrl}}, "a\r\n", 2, 0},
        {"Ctrl+End goes after the last line", "a\r\nb", 0, 0, {{VK_END, ssCtrl}}, "a\r\nb\r\n", 2, 0},
        {"Tab at 7", "x", 0, 7, {{VK_TAB}}, "x\r\n", 0, 8},
        {"Tab at 8", "x", 0, 8, {{VK_TAB}}, "x\r\n", 0, 16},
        {"Return moves to the next line", "ab", 0, 1, {{VK_RETURN}}, "ab\r\n", 1, 0},
        {"Return past the end moves on", "ab", 3, 1, {{VK_RETURN}}, "ab\r\n", 4, 0},
        {"Hard Return splits, trims before, keeps after", "ab  cd", 0, 2, {{VK_RETURN}}, "ab\r\n  cd\r\n", 1, 0, true},
        {"Hard Return past the end does nothing", "ab", 3, 1, {{VK_RETURN}}, "ab\r\n", 3, 1, true},
        {"Hard Return at a line's end adds a line", "ab", 0, 5, {{VK_RETURN}}, "ab\r\n\r\n", 1, 0, true},
        {"Ctrl+Return splits", "abcd", 0, 2, {{VK_RETURN, ssCtrl}}, "ab\r\ncd\r\n", 1, 0},
        {"End goes after the last cell", K + U + "b", 0, 0, {{VK_END}}, K + U + "b\r\n", 0, 2},
        {"Left stops at 0, Up at line 0", "ab", 0, 0, {{VK_LEFT}, {VK_UP}}, "ab\r\n", 0, 0},
        {"Alt keys do nothing", "ab", 0, 1, {{VK_DELETE, ssAlt}}, "ab\r\n", 0, 1},
        {"Shift+Right three times then Shift+Delete", "abcdef", 0, 2,
         {{VK_RIGHT, ssShift}, {VK_RIGHT, ssShift}, {VK_RIGHT, ssShift}, {VK_DELETE, ssShift}}, "abf\r\n", 0, 2},
        {"an open but empty selection: Delete leaves all", "abcdef", 0, 2,
         {{VK_RIGHT, ssShift}, {VK_LEFT, ssShift}, {VK_DELETE}}, "abcdef\r\n", 0, 2},
    };
    for (const Case& c : cases) run(c);
}

TEST(Keys, ReturnAndLineInsertWithASelection) {
    // "abcdef" with cells 1..3 selected by Shift+Right from column 1: anchor 1, end and cursor at 4.
    struct SelCase {
        const char* what;
        Key key;
        bool hardret;
        std::string after;
        int endline, endcol;
        bool open;
        std::int64_t anchorpos = 0, endpos = 0;
    };
    const SelCase cases[] = {
        {"Return drops it and moves on", {VK_RETURN}, false, "abcdef\r\nxyz\r\n", 1, 0, false},
        {"Hard Return drops it and splits, the selected text kept", {VK_RETURN}, true, "abcd\r\nef\r\nxyz\r\n", 1, 0,
         false},
        {"Ctrl+N drops it and inserts a line", {'N', ssCtrl}, false, "\r\nabcdef\r\nxyz\r\n", 0, 4, false},
        {"Ctrl+Shift+N drops it as well", {'N', ssCtrl | ssShift}, false, "\r\nabcdef\r\nxyz\r\n", 0, 4, false},
        {"Shift+Return extends it to the next line", {VK_RETURN, ssShift}, false, "abcdef\r\nxyz\r\n", 1, 0, true, 1, 8},
        {"Ctrl+Shift+Return drops it, then opens a new one at the split", {VK_RETURN, ssCtrl | ssShift}, false,
         "abcd\r\nef\r\nxyz\r\n", 1, 0, true, 4, 6},
    };
    for (const SelCase& c : cases) {
        Editor e;
        // Painted in full here, so that the pixel checks below look at a drawn document.
        e.show("abcdef\r\nxyz");
        e.memo.hardret = c.hardret;
        e.memo.gotopos(0, 1);
        for (int i = 0; i < 3; ++i) {
            std::uint16_t right = VK_RIGHT;
            e.memo.keydown(right, ssShift);
        }
        // Makes sure the highlight was there to begin with; without this, finding none after the
        // key would prove nothing.
        ASSERT_TRUE(highlighted(e));
        std::uint16_t key = c.key.vk;
        e.memo.keydown(key, c.key.shift);
        // Runs the repaint the key asked for, so that a highlight about to be erased is not
        // counted as left over.
        e.win.paintPending();
        EXPECT_EQ(e.text(), c.after) << c.what;
        EXPECT_EQ(e.memo.curline, c.endline) << c.what;
        EXPECT_EQ(e.memo.curcol, c.endcol) << c.what;
        // An assertion, because the two offsets compared next are meant for an open selection.
        ASSERT_EQ(e.memo.hassel, c.open) << c.what;
        if (c.open) {
            EXPECT_EQ(e.memo.selanchorpos, c.anchorpos) << c.what;
            EXPECT_EQ(e.memo.selendpos, c.endpos) << c.what;
        } else {
            EXPECT_FALSE(highlighted(e)) << c.what;
        }
    }
}

TEST(Keys, WordSteps) {
    // The words start at (0, 0), (0, 4) and (1, 2); the comma, the spaces and the line break
    // separate them.
    const std::string text = "ab, cd\r\n  ef";
    // The two directions differ when no word is left to go to: to the right the cursor stays where
    // it is, to the left it goes to (0, 0). In the Thai row the first word is K's cell plus "b",
    // two cells, so after the space "c" is at column 3, although it is the sixth byte.
    const Case cases[] = {
        {"right from a word's middle to the next", text, 0, 1, {{VK_RIGHT, ssCtrl}}, text + "\r\n", 0, 4},
        {"right across a line break", text, 0, 5, {{VK_RIGHT, ssCtrl}}, text + "\r\n", 1, 2},
        {"right in the last word stays", text, 1, 3, {{VK_RIGHT, ssCtrl}}, text + "\r\n", 1, 3},
        {"right below the text stays", text, 4, 0, {{VK_RIGHT, ssCtrl}}, text + "\r\n", 4, 0},
        {"left from a word's middle to its start", text, 1, 3, {{VK_LEFT, ssCtrl}}, text + "\r\n", 1, 2},
        {"left across a line break", text, 1, 2, {{VK_LEFT, ssCtrl}}, text + "\r\n", 0, 4},
        {"left with no word before goes home", "  ab", 0, 1, {{VK_LEFT, ssCtrl}}, "  ab\r\n", 0, 0},
        {"left from below the text", text, 3, 0, {{VK_LEFT, ssCtrl}}, text + "\r\n", 1, 2},
        {"Thai marks belong to the word", K + U + EK + "b c", 0, 0, {{VK_RIGHT, ssCtrl}}, K + U + EK + "b c\r\n", 0, 3},
    };
    for (const Case& c : cases) run(c);
}

TEST(Keys, PagesAndScrolling) {
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "x\r\n";
    Editor e;  // 12 lines a page
    e.memo.lines.setText(forty);
    e.memo.gotopos(5, 0);
    std::uint16_t key = VK_PRIOR;
    e.memo.keydown(key, 0);  // the first line is at the top: nothing moves
    EXPECT_EQ(e.memo.curline, 5);
    key = VK_NEXT;
    e.memo.keydown(key, 0);
    EXPECT_EQ(e.memo.topline, 11);
    EXPECT_EQ(e.memo.curline, 16);
    e.memo.keydown(key, 0);
    e.memo.keydown(key, 0);
    EXPECT_EQ(e.memo.topline, 33);
    e.memo.keydown(key, 0);  // the text ends above the last row: nothing
    EXPECT_EQ(e.memo.topline, 33);
    key = VK_PRIOR;
    e.memo.keydown(key, 0);
    EXPECT_EQ(e.memo.topline, 22);
    EXPECT_EQ(e.memo.curline, 27);
    key = VK_UP;
    e.memo.keydown(key, ssCtrl);  // the text moves under the cursor's row
    EXPECT_EQ(e.memo.topline, 21);
    EXPECT_EQ(e.memo.curline, 26);
    key = VK_DOWN;
    // From 21, 19 presses reach 40; the other 11 must have no effect.
    for (int i = 0; i < 30; ++i) e.memo.keydown(key, ssCtrl);
    EXPECT_EQ(e.memo.topline, 40);  // stops with the line after the last at the top
}

TEST(Keys, PageDownFromThePagesLastRow) {
    // 12 lines a page: the cursor starts on row 11, the last whole row.
    struct PageCase { const char* what; int linecount, topline, curline; };
    const PageCase cases[] = {
        {"a long text: that row becomes the top, the cursor keeps its row", 40, 11, 22},
        {"the text's last line on that row still pages", 12, 11, 22},
        {"the text ending above that row does not", 11, 0, 11},
    };
    for (const PageCase& c : cases) {
        Editor e;
        std::string text;
        for (int i = 0; i < c.linecount; ++i) text += "x\r\n";
        e.memo.lines.setText(text);
        e.memo.gotopos(11, 3);
        // Row 11 must be reachable without scrolling, or the expected top lines would be off.
        ASSERT_EQ(e.memo.topline, 0);
        std::uint16_t key = VK_NEXT;
        e.memo.keydown(key, 0);
        EXPECT_EQ(e.memo.topline, c.topline) << c.what;
        EXPECT_EQ(e.memo.curline, c.curline) << c.what;
        EXPECT_EQ(e.memo.curcol, 3) << c.what;
    }
}

TEST(Keys, EscapeAbortsARunningPrintOnly) {
    // Stands in for a print job in progress. Abort clears running, so Printing answers false from
    // then on. It is declared before the Editor and therefore outlives the host that is given it.
    struct Job : Printer {
        bool running = true, aborted = false;
        void BeginDoc() override {}
        void EndDoc() override {}
        void NewPage() override {}
        void Abort() override { aborted = true; running = false; }
        bool Printing() const override { return running; }
        int PageNumber() const override { return 1; }
        int PageWidth() const override { return 100; }
        int PageHeight() const override { return 100; }
        int dpiY() const override { return 96; }
        void setTitle(const std::string&) override {}
        void drawPage(const Bitmap&, int) override {}
    } job;
    Editor e;
    e.host.useprinter(job);
    e.memo.lines.setText("abc");
    e.memo.gotopos(0, 1);
    std::uint16_t key = VK_ESCAPE;
    e.memo.keydown(key, 0);
    EXPECT_TRUE(job.aborted);
    // Escape must stop the job without touching the text or the cursor.
    EXPECT_EQ(e.text(), "abc\r\n");
    EXPECT_EQ(e.memo.curcol, 1);
}

TEST(Keys, ShiftAloneDropsAPendingLetter) {
    Editor e;
    std::uint8_t k = 'k';
    // Goes straight to azkey, so no keyboard mode has to be set up. The first choice for K is
    // 0xA4, whose bar is in column 4 of the cell; the pixel checked at the end, column 5, is
    // therefore background and not ink.
    e.memo.azkey(k);
    ASSERT_NE(e.memo.azletter, 0);
    std::uint16_t key = VK_SHIFT;
    e.memo.keydown(key, ssShift);
    EXPECT_EQ(e.memo.azletter, 0);
    EXPECT_EQ(e.px(5, 12), clWhite);  // the lime preview is gone
}

TEST(Keys, CtrlEndThenTypingAppendsALine) {
    Editor e;
    e.memo.lines.setText("a");
    std::uint16_t key = VK_END;
    e.memo.keydown(key, ssCtrl);
    e.memo.typechar('z');
    EXPECT_EQ(e.text(), "a\r\nz\r\n");
}
