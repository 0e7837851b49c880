/*
 * Drives an editor's memo through selecting, copying, cutting, deleting, pasting and replacing,
 * then compares the whole text, the string held by the test clipboard and the cursor. Each case
 * first places the selection or the cursor, because the operations take their range or insertion
 * point from there. Expected texts end in CR LF even where the text set did not, since the memo's
 * text writes one after every line.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using testing_support::bytes;
using testing_support::Editor;

TEST(SelectedText, WholeCellsOfOneLine) {
    Editor e;
    // Cells: a, KO+I+EK, b, c, d, e
    e.memo.lines.setText("a" + bytes({0xA1, 0xD4, 0xE8}) + "bcde\r\nnext\r\nlast");
    // Columns count cells, not bytes, and the end column is exclusive: 1 to 4 takes cells 1, 2 and
    // 3, which is the three-byte KO cell, b and c.
    struct Case { int l1, c1, l2, c2; std::string text; int curline; };
    const Case cases[] = {
        {0, 1, 0, 4, bytes({0xA1, 0xD4, 0xE8}) + "bc", 1},
        {0, 4, 0, 1, bytes({0xA1, 0xD4, 0xE8}) + "bc", 1},  // either direction
        {0, 3, 0, 40, "cde", 1},                            // past the end gives nothing more
        {0, 2, 1, 0, "bcde", 0},                            // to the start of the next line, whose step moves curline
        {0, 2, 2, 0, "", 1},                                // over more lines: nothing
        {0, 2, 0, 2, "", 1},
    };
    for (const Case& c : cases) {
        e.select(c.l1, c.c1, c.l2, c.c2);
        e.memo.gotopos(1, e.memo.curcol);
        EXPECT_EQ(e.memo.seltext(), c.text) << c.l1 << "," << c.c1 << " " << c.l2 << "," << c.c2;
        EXPECT_EQ(e.memo.curline, 1);  // reading moves nothing
        e.memo.selfirstline();
        EXPECT_EQ(e.memo.curline, c.curline);
        e.memo.selclear();
    }
}

TEST(Clipboard, CopyCutAndDeleteTheSelectedRange) {
    Editor e;
    e.memo.lines.setText("one\r\ntwo\r\nthree");
    e.select(0, 1, 2, 2);
    e.memo.copysel();
    EXPECT_EQ(e.clipboard.held, "ne\r\ntwo\r\nth");
    EXPECT_EQ(e.text(), "one\r\ntwo\r\nthree\r\n");
    // Copying left the selection standing, so this removes the same range; "o" and "ree" join into
    // one line and the cursor lands on the range's start.
    e.memo.deletesel();
    EXPECT_EQ(e.text(), "oree\r\n");
    EXPECT_FALSE(e.memo.hassel);
    EXPECT_EQ(e.memo.curcol, 1);

    Editor r;  // to the start of the next line: the rest of the line and its CR LF
    r.memo.lines.setText("abc\r\nxyz");
    r.select(0, 1, 1, 0);
    r.memo.cutsel();
    EXPECT_EQ(r.clipboard.held, "bc\r\n");
    EXPECT_EQ(r.text(), "axyz\r\n");
}

TEST(Clipboard, SelectAllThenCutLeavesOneEmptyLine) {
    Editor e;
    e.show("ab\r\ncd");
    e.memo.selectall();
    e.memo.cutsel();
    EXPECT_EQ(e.clipboard.held, "ab\r\ncd\r\n");
    EXPECT_EQ(e.memo.lines.count(), 1);
    EXPECT_EQ(e.memo.lines[0], "");
    EXPECT_TRUE(e.memo.modified());
}

TEST(Clipboard, AnEmptySelectionDoesNothing) {
    Editor e;
    e.memo.lines.setText("abc");
    // A marker text, so that a copy or cut of nothing that still wrote to the clipboard would
    // show.
    e.clipboard.held = "keep";
    e.select(0, 1, 0, 1);
    e.memo.copysel();
    e.memo.cutsel();
    e.memo.deletesel();
    EXPECT_EQ(e.clipboard.held, "keep");
    EXPECT_EQ(e.text(), "abc\r\n");
}

TEST(Clipboard, Paste) {
    struct Case { const char* what; std::string doc; int line, col; std::string clip, after; };
    // On an empty line the result is as if blanks were first filled in through the cursor's
    // column: column 3 gives four blanks, and "xy" goes in before the fourth.
    const Case cases[] = {
        {"at column 0 of an empty line", "", 0, 0, "xy", "xy \r\n"},
        {"at column 3 of an empty line", "", 0, 3, "xy", "   xy \r\n"},
        {"in the middle of a line", "abcd", 0, 2, "xy", "abxycd\r\n"},
        {"a line break splits the line", "abcd", 0, 2, "x\r\ny", "abx\r\nycd\r\n"},
        {"lone CR and LF break too", "abcd", 0, 1, "1\r2\n3", "a1\r\n2\r\n3bcd\r\n"},
        {"two lines past the end", "a", 2, 0, "z", "a\r\n\r\nz \r\n"},
        {"the text ends at a NUL", "ab", 0, 1, std::string("x\0y", 3), "axb\r\n"},
    };
    for (const Case& c : cases) {
        Editor e;
        e.memo.lines.setText(c.doc);
        e.memo.gotopos(c.line, c.col);
        e.clipboard.held = c.clip;
        e.memo.paste();
        EXPECT_EQ(e.text(), c.after) << c.what;
        // The cursor stays where the paste began, even when the pasted text breaks the line.
        EXPECT_EQ(e.memo.curline, c.line) << c.what;
        EXPECT_EQ(e.memo.curcol, c.col) << c.what;
    }
}

TEST(Clipboard, PasteKeepsTheSelectedTextAndNeedsText) {
    Editor e;
    e.memo.lines.setText("abcd");
    e.select(0, 0, 0, 2);
    e.memo.paste();  // nothing on the clipboard: the selection stays
    EXPECT_TRUE(e.memo.hassel);
    e.clipboard.held = "Z";
    // Unlike replacesel, paste only drops the selection: "ab" survives and "Z" goes in at column
    // 2, the selection's end.
    e.memo.paste();
    EXPECT_FALSE(e.memo.hassel);
    EXPECT_EQ(e.text(), "abZcd\r\n");
}

TEST(Clipboard, ReplaceSelDeletesThenInsertsWithoutPadding) {
    Editor e;
    e.memo.lines.setText("x 1.5 y");
    e.select(0, 2, 0, 5);
    e.memo.replacesel("60.00");
    EXPECT_EQ(e.text(), "x 60.00 y\r\n");
    EXPECT_EQ(e.memo.curcol, 2);
    // The line is 9 cells long, so column 20 lies past its end; "!" still follows the "y"
    // directly.
    e.memo.gotopos(0, 20);
    e.memo.replacesel("!");
    EXPECT_EQ(e.text(), "x 60.00 y!\r\n");
}

TEST(Clipboard, ReplaceSelBelowTheTextAppendsLines) {
    // Equal ends make an empty selection, which replacesel leaves alone.
    struct Case { const char* what; std::string doc; int l1, c1, l2, c2; std::string after; int line; };
    const Case cases[] = {
        {"on the line after the last", "a", 1, 0, 1, 0, "a\r\nxy\r\n", 1},
        {"further down, the lines between empty", "a", 3, 0, 3, 0, "a\r\n\r\n\r\nxy\r\n", 3},
        {"a selection through the end of the text", "a\r\nbc", 1, 0, 2, 0, "a\r\nxy\r\n", 1},
    };
    for (const Case& c : cases) {
        Editor e;
        e.show(c.doc);
        e.select(c.l1, c.c1, c.l2, c.c2);
        e.memo.replacesel("xy");
        EXPECT_EQ(e.text(), c.after) << c.what;
        EXPECT_EQ(e.memo.curline, c.line) << c.what;
        EXPECT_EQ(e.memo.curcol, 0) << c.what;
        // Both characters are drawn on the cursor's row.
        EXPECT_EQ(e.px(1, c.line * 32 + 10), platform::clBlack) << c.what;
        // Cells are 12 pixels wide and rows 32 high, so x 13 falls in the second cell.
        EXPECT_EQ(e.px(12 + 1, c.line * 32 + 10), platform::clBlack) << c.what;
    }
}

TEST(Clipboard, RangesOutsideTheTextAreClamped) {
    Editor e;
    e.memo.lines.setText("abc");
    e.memo.copyrange(-4, 100);
    EXPECT_EQ(e.clipboard.held, "abc\r\n");
    // Takes "c" and the line end, yet "ab" remains a line and so is written with CR LF again.
    e.memo.deleterange(2, 1000);
    EXPECT_EQ(e.text(), "ab\r\n");
}
