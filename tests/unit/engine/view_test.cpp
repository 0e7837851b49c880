/*
 * Checks the view's arithmetic on windows of known size. Cell metrics follow from font and scale,
 * the page from metrics and client size, and the cursor limits, scroll positions and scroll bar
 * ranges from the page. The tests change text, cursor, font or window, then read the results from
 * the memo and the scroll bars.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using testing_support::Editor;

TEST(View, StartsWithOneEmptyLineAndUnmodified) {
    Editor e;
    EXPECT_EQ(e.memo.lines.count(), 1);
    EXPECT_EQ(e.memo.lines[0], "");
    EXPECT_FALSE(e.memo.modified());
    EXPECT_FALSE(e.memo.hassel);
    EXPECT_EQ(e.memo.curline, 0);
    EXPECT_EQ(e.memo.curcol, 0);
}

TEST(View, MetricsOfA600By400Client) {
    struct Case { int scale; const char* font; int cellw, lineh, pagelines, pagecols, latinx; };
    // 600 / 12 gives 50 columns and 400 / 32 gives 12 whole lines, the half line left over not
    // counted. Scale 2 doubles the cell, which leaves 25 and 6.
    const Case cases[] = {
        {1, "Fixedsys", 12, 32, 12, 50, 1},
        {1, "Courier new", 12, 32, 12, 50, 2},
        {2, "Fixedsys", 24, 64, 6, 25, 2},
        {2, "Courier new", 24, 64, 6, 25, 4},
    };
    for (const Case& c : cases) {
        Editor e;
        e.win.font.name = c.font;
        e.memo.scale = std::uint8_t(c.scale);
        e.memo.fontchange();
        SCOPED_TRACE(std::string(c.font) + " scale " + std::to_string(c.scale));
        EXPECT_EQ(e.memo.cellw, c.cellw);
        EXPECT_EQ(e.memo.cellh, 16 * c.scale);
        EXPECT_EQ(e.memo.markh, 5 * c.scale);
        EXPECT_EQ(e.memo.lineh, c.lineh);
        // The levels stack within a line. At scale 1, 5-pixel marks start at 0 and 5, the 16-pixel
        // cell at 10 and the lower mark at 27, ending exactly at the line height of 32.
        EXPECT_EQ((std::array{e.memo.lvltop, e.memo.lvlupper, e.memo.lvlbase, e.memo.lvllower}),
                  (std::array<std::uint8_t, 4>{0, std::uint8_t(5 * c.scale), std::uint8_t(10 * c.scale),
                                               std::uint8_t(27 * c.scale)}));
        EXPECT_EQ(e.memo.pagelines, c.pagelines);
        EXPECT_EQ(e.memo.pagecols, c.pagecols);
        EXPECT_EQ(e.memo.latinx, c.latinx);
        EXPECT_EQ(e.win.horzScrollBar().range(), (c.pagecols + 1024) * c.cellw);
        EXPECT_EQ(e.win.horzScrollBar().increment(), c.cellw);
        EXPECT_EQ(e.win.vertScrollBar().range(), (1 + c.pagelines + 1) * c.lineh);
        EXPECT_EQ(e.win.vertScrollBar().increment(), c.lineh);
        EXPECT_EQ(e.win.canvas().font.height, 16 * c.scale);
        EXPECT_EQ(e.win.canvas().penWidth, c.scale);
    }
}

TEST(View, TinyWindowsStillHaveOneLine) {
    // 10 / 32 gives no whole line and is raised to 1, while 5 / 12 gives 0 columns and stays 0.
    Editor e(5, 10);
    EXPECT_EQ(e.memo.pagelines, 1);
    EXPECT_EQ(e.memo.pagecols, 0);
    e.memo.gotopos(0, 3);
    EXPECT_EQ(e.memo.leftcol, 4);  // one more than the cursor column
}

TEST(View, GotoposClampsAndScrollsByOneLine) {
    Editor e;
    e.memo.lines.setText(std::string(30, '\n'));  // 30 lines
    struct Case { int line, col, curline, curcol, topline, leftcol; };
    const Case cases[] = {
        {-5, -5, 0, 0, 0, 0},
        {12, 0, 12, 0, 1, 0},            // one line below the last visible: scroll by one
        {13, 0, 13, 0, 2, 0},
        {0, 0, 0, 0, 0, 0},              // above the view: that line comes first
        {100000, 0, 30 + 12 - 1, 0, 30, 0},
        {0, 100000, 0, 50 + 1022, 0, 50 + 1022 - 50 + 1},
    };
    for (const Case& c : cases) {
        e.memo.gotopos(c.line, c.col);
        SCOPED_TRACE(std::to_string(c.line) + "," + std::to_string(c.col));
        EXPECT_EQ(e.memo.curline, c.curline);
        EXPECT_EQ(e.memo.curcol, c.curcol);
        EXPECT_EQ(e.memo.topline, c.topline);
        EXPECT_EQ(e.memo.leftcol, c.leftcol);
        EXPECT_EQ(e.win.vertScrollBar().position(), c.topline * 32);
        EXPECT_EQ(e.win.horzScrollBar().position(), c.leftcol * 12);
    }
}

TEST(View, EveryChangeSetsModifiedAndTheVerticalRange) {
    Editor e;
    e.memo.lines.add("x");
    EXPECT_TRUE(e.memo.modified());
    EXPECT_EQ(e.win.vertScrollBar().range(), (2 + 12 + 1) * 32);
    e.memo.lines.set(0, "");  // a store without a difference still counts
    e.memo.newtext();
    EXPECT_FALSE(e.memo.modified());
    // newtext has cleared the flag, so this store of "" over "" must set it by itself.
    e.memo.lines.set(0, "");
    EXPECT_TRUE(e.memo.modified());
}

TEST(View, ShrinkingBringsTheCursorBack) {
    Editor e;
    e.memo.lines.setText(std::string(30, '\n'));
    e.memo.gotopos(10, 0);
    // 200 / 32 gives 6 lines, and 10 - 6 + 1 = 5.
    e.win.resize(600, 200);  // six lines now: the cursor's line becomes the last visible one
    EXPECT_EQ(e.memo.curline, 10);
    EXPECT_EQ(e.memo.topline, 5);

    Editor one;
    one.memo.gotopos(12, 0);   // the last allowed line: 1 + 12 − 1
    one.win.resize(600, 64);   // two lines: the bound is 1 + 2 − 1
    // The bound fell from 12 to 2, so here the cursor itself moves, while above only the view
    // scrolled.
    EXPECT_EQ(one.memo.curline, 2);
    EXPECT_EQ(one.memo.topline, 1);
}

TEST(View, ScrollPositionsHoldTensOfMillionsOfLines) {
    Editor e(600, 400, 2);  // past 33 554 432 lines of 64 pixels the pixels no longer fit an int
    e.memo.lines.setText(std::string(34'000'000, '\n'));
    // 34,000,007 * 64 = 2,176,000,448 is above the int limit of 2,147,483,647. The LL suffix keeps
    // the expected value from overflowing as well.
    EXPECT_EQ(e.win.vertScrollBar().range(), (34'000'000LL + 6 + 1) * 64);
    std::uint16_t key = platform::VK_END;
    e.memo.keydown(key, platform::ssCtrl);
    // With 6 lines to a page, this top puts index 34,000,000, the row just below the text, last in
    // view.
    EXPECT_EQ(e.memo.topline, 34'000'000 - 5);
    EXPECT_EQ(e.win.vertScrollBar().position(), (34'000'000LL - 5) * 64);
    e.win.paintPending();
    EXPECT_EQ(e.memo.topline, 34'000'000 - 5);
    e.memo.gotopos(0, 0);  // and all the way back
    EXPECT_EQ(e.win.vertScrollBar().position(), 0);
}
