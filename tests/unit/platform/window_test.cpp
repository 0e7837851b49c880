/*
 * Checks the limits a scroll bar puts on its position and what a window does when it scrolls, is
 * damaged or grows. A call to paintPending uses up the damage so far, so what damaged() gives
 * later comes only from the step under test.
 */
#include <gtest/gtest.h>

#include "platform/window.h"

using namespace platform;

TEST(ScrollBar, PositionStaysWithinRangeLessPage) {
    ScrollBar bar;
    bar.setPageSize(100);
    bar.setRange(448);
    bar.setIncrement(32);
    bar.setPosition(1000);
    // The limit is range less page: 448 - 100 = 348.
    EXPECT_EQ(bar.position(), 348);
    bar.setPosition(-5);
    EXPECT_EQ(bar.position(), 0);
    bar.lineForward();
    EXPECT_EQ(bar.position(), 32);
    bar.pageForward();
    EXPECT_EQ(bar.position(), 132);
    bar.setRange(150);  // a shorter range pulls the position back
    EXPECT_EQ(bar.position(), 50);
}

TEST(Window, ScrollingMovesPixelsAndDamagesTheUncoveredStrip) {
    Window w(100, 100);
    w.vertScrollBar().setRange(1000);
    w.horzScrollBar().setRange(1000);
    w.paintPending();  // nothing painted: clears the damage of creation
    w.surface().setPixel(50, 40, clBlack);
    w.vertScrollBar().setPosition(32);
    EXPECT_EQ(w.surface().pixel(50, 8), clBlack);
    // Row 40 moved up by 32 to row 8, which uncovers the bottom 32 rows, 68 to 99.
    EXPECT_EQ(w.damaged(), (Rect{0, 68, 100, 100}));
    w.paintPending();
    w.horzScrollBar().setPosition(12);
    EXPECT_EQ(w.surface().pixel(38, 8), clBlack);
    EXPECT_EQ(w.damaged(), (Rect{88, 0, 100, 100}));
    w.paintPending();
    w.horzScrollBar().setPosition(0);
    EXPECT_EQ(w.surface().pixel(50, 8), clBlack);
    // Scrolling back uncovers the left edge instead, 12 columns wide.
    EXPECT_EQ(w.damaged(), (Rect{0, 0, 12, 100}));
}

TEST(Window, PaintRunsWithTheDamagedBoundsAsClipRect) {
    Window w(100, 100);
    Rect seen;
    int paints = 0;
    w.onPaint = [&] { seen = w.canvas().clipRect; ++paints; };
    w.paintPending();
    EXPECT_EQ(seen, (Rect{0, 0, 100, 100}));
    w.damage({10, 10, 20, 20});
    w.damage({30, 5, 40, 15});
    w.paintPending();
    // One paint covers both rectangles, through the smallest rectangle holding them.
    EXPECT_EQ(seen, (Rect{10, 5, 40, 20}));
    w.paintPending();
    // The third call found no damage, so onPaint did not run.
    EXPECT_EQ(paints, 2);
}

TEST(Window, GrowingDamagesTheNewPixelsAndFollowsWithThePages) {
    Window w(100, 100);
    w.vertScrollBar().setRange(500);
    w.paintPending();
    w.resize(120, 150);
    EXPECT_EQ(w.damaged(), (Rect{0, 0, 120, 150}));
    // The page is now the new height: 500 - 150 = 350.
    EXPECT_EQ(w.vertScrollBar().maximum(), 350);
}
