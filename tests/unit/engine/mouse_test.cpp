#include <gtest/gtest.h>

#include "fixture.h"

using namespace platform;
using testing_support::Editor;

namespace {

// Client pixel of the middle of cell (line, col) at the small size.
int cx(int col) { return col * 12 + 6; }
int cy(int line) { return line * 32 + 16; }

}  // namespace

TEST(Mouse, LeftDragSelects) {
    Editor e;
    e.memo.lines.setText("abcdefghij");
    e.memo.mousedown(MouseButton::Left, ssLeft, cx(3), cy(0));
    e.memo.mousemove(ssLeft, cx(5), cy(0));  // the first move only opens the selection
    EXPECT_TRUE(e.memo.hassel);
    EXPECT_EQ(e.memo.selendcol, 3);
    e.memo.mousemove(ssLeft, cx(7), cy(0));
    e.memo.mouseup(MouseButton::Left, 0, cx(7), cy(0));
    EXPECT_EQ((std::array{e.memo.selanchorcol, e.memo.selendcol, e.memo.curcol}), (std::array{3, 7, 7}));
    EXPECT_EQ(e.memo.seltext(), "defg");
}

TEST(Mouse, AClickPlacesTheCursorAndDropsTheSelection) {
    Editor e;
    e.memo.lines.setText("abcdefghij");
    e.select(0, 1, 0, 4);
    e.memo.mousedown(MouseButton::Left, ssLeft | ssShift, cx(6), cy(0));  // Shift does not extend
    e.memo.mouseup(MouseButton::Left, ssShift, cx(6), cy(0));
    EXPECT_FALSE(e.memo.hassel);
    EXPECT_EQ(e.memo.curcol, 6);
    e.memo.mousedown(MouseButton::Left, ssLeft, 900, cy(0));  // the partly visible column maps to the last whole one
    EXPECT_EQ(e.memo.curcol, 49);
}

TEST(Mouse, AClickInThePartlyVisibleBottomRowScrolls) {
    Editor e(600, 400);  // 12 whole rows and a partial 13th
    e.memo.mousedown(MouseButton::Left, ssLeft, cx(0), 12 * 32 + 5);
    EXPECT_EQ(e.memo.curline, 12);
    EXPECT_EQ(e.memo.topline, 1);
}

TEST(Mouse, RightButtonPicksAWordAndDropsACopy) {
    Editor e;
    e.memo.lines.setText("abc123 def\r\nxy");
    for (int col = 0; col < 6; ++col) {
        e.memo.mousedown(MouseButton::Right, ssRight, cx(col), cy(0));
        EXPECT_EQ(e.memo.seltext(), "abc123") << col;
        EXPECT_EQ(e.memo.curcol, 6);
        EXPECT_EQ(e.win.pointer, Pointer::Drag);
        e.memo.mouseup(MouseButton::Right, 0, cx(col), cy(0));  // released on the word: it stays selected
        EXPECT_TRUE(e.memo.hassel);
        EXPECT_EQ(e.win.pointer, Pointer::IBeam);
    }
    e.memo.mousedown(MouseButton::Right, ssRight, cx(8), cy(0));
    e.memo.mouseup(MouseButton::Right, 0, cx(10), cy(0));  // the cell just after the word counts as inside
    EXPECT_EQ(e.text(), "abc123 def\r\nxy\r\n");
    e.memo.mousedown(MouseButton::Right, ssRight, cx(8), cy(0));
    e.memo.mousemove(ssRight, cx(1), cy(1));                 // moves are ignored while dragging
    e.memo.mouseup(MouseButton::Right, 0, cx(1), cy(1));
    EXPECT_EQ(e.text(), "abc123 def\r\nxdefy\r\n");
    EXPECT_EQ(e.clipboard.held, "def");
    EXPECT_FALSE(e.memo.hassel);
    EXPECT_EQ(e.memo.curline, 1);
    EXPECT_EQ(e.memo.curcol, 1);
}

TEST(Mouse, ADropPastALineEndIsPaddedWithSpaces) {
    Editor e;
    e.memo.lines.setText("word\r\nab");
    e.memo.mousedown(MouseButton::Right, ssRight, cx(1), cy(0));
    e.memo.mouseup(MouseButton::Right, 0, cx(5), cy(1));
    EXPECT_EQ(e.text(), "word\r\nab   word \r\n");
}

TEST(Mouse, RightClickOutsideAWordPicksNothing) {
    Editor e;
    e.memo.lines.setText("ab cd");
    for (int col : {2, 9}) {
        e.memo.mousedown(MouseButton::Right, ssRight, cx(col), cy(0));
        EXPECT_FALSE(e.memo.hassel);
        EXPECT_FALSE(e.memo.dragging);
    }
    e.memo.mousedown(MouseButton::Right, ssRight, cx(0), cy(4));  // below the text
    EXPECT_FALSE(e.memo.hassel);
}

TEST(Mouse, ANewTextEndsAWordDragAndItsPointer) {
    Editor e;
    e.memo.lines.setText("word");
    e.memo.mousedown(MouseButton::Right, ssRight, cx(1), cy(0));
    ASSERT_EQ(e.win.pointer, Pointer::Drag);
    e.memo.newtext();  // New or Open while the button is still held
    EXPECT_FALSE(e.memo.dragging);
    EXPECT_EQ(e.win.pointer, Pointer::IBeam);
}
