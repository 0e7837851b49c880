#include <gtest/gtest.h>

#include "fixture.h"

using platform::clWhite;
using platform::clYellow;
using testing_support::Editor;

namespace {

// Background colour of cell (line, col), read from a pixel that no bar glyph covers.
platform::Color look(const Editor& e, int line, int col) { return e.px(col * 12 + 11, line * 32 + 2); }

// The highlight laid by extension step k: white less bit k, so that a cell combined by two steps
// shows neither step's tint.
platform::Color tint(int step) { return clWhite & ~(platform::Color(1) << step); }

// One character per cell: '.' plain, 'Y' yellow, the step's digit for its tint, '?' for anything else.
std::string row(const Editor& e, int line, int cols) {
    std::string s;
    for (int c = 0; c < cols; ++c) {
        const platform::Color k = look(e, line, c);
        char ch = k == clYellow ? 'Y' : k == clWhite ? '.' : '?';
        for (int step = 1; step <= 9; ++step)
            if (k == tint(step)) ch = char('0' + step);
        s += ch;
    }
    return s;
}

// Moves the cursor with the selection following it.
void extendTo(Editor& e, int line, int col) {
    e.memo.hidecursor();
    e.memo.gotopos(line, col);
    e.memo.selextend();
    e.memo.drawcursor();
}

}  // namespace

TEST(Selection, ExtendingForwardBackAndOverTheAnchor) {
    Editor e;
    e.show("abcdefgh\r\nijkl");
    e.memo.gotopos(0, 3);
    e.memo.selstart();
    int step = 0;
    auto extend = [&](int line, int col) {
        e.memo.selcolor = tint(++step);
        extendTo(e, line, col);
    };
    extend(0, 6);
    EXPECT_EQ(row(e, 0, 8), "...111..");
    extend(0, 7);  // further on: only the new cell
    EXPECT_EQ(row(e, 0, 8), "...1112.");
    extend(0, 5);  // shrinks
    EXPECT_EQ(row(e, 0, 8), "...11...");
    extend(0, 1);  // jumps over the anchor: the old part plain, no cell darkened twice
    EXPECT_EQ(row(e, 0, 8), ".44.....");
    extend(0, 0);  // further back: only the new cell
    EXPECT_EQ(row(e, 0, 8), "544.....");
    extend(0, 4);  // jumps forward over the anchor
    EXPECT_EQ(row(e, 0, 8), "...6....");
    EXPECT_EQ(e.memo.selendpos, 4);
    EXPECT_EQ(e.memo.selanchorpos, 3);
    extend(1, 2);  // on past the line's end and over the line break
    EXPECT_EQ(row(e, 0, 12), "...677777777");
    EXPECT_EQ(row(e, 1, 4), "77..");
    extend(0, 0);  // back over the anchor from the next line
    EXPECT_EQ(row(e, 0, 12), "888.........");
    EXPECT_EQ(row(e, 1, 4), "....");
}

TEST(Selection, EndsAreClampedToTheLineAndTheText) {
    Editor e;
    e.memo.lines.setText("ab\r\ncd");
    e.memo.gotopos(0, 9);
    e.memo.selstart();
    EXPECT_EQ(e.memo.selanchorcol, 2);
    EXPECT_EQ(e.memo.selanchorpos, 2);
    e.memo.gotopos(7, 3);
    e.memo.selextend();
    EXPECT_EQ(e.memo.selendline, 2);
    EXPECT_EQ(e.memo.selendcol, 0);
    EXPECT_EQ(e.memo.selendpos, 8);
}

TEST(Selection, ExtendingToTheSameOffsetRepaintsNothing) {
    Editor e;
    e.show("abcdef");
    e.memo.selstart();
    extendTo(e, 0, 3);
    e.win.surface().setPixel(5, 2, 0x123456);  // a marker a repaint would wipe out
    e.memo.gotopos(0, 3);
    e.memo.selextend();
    EXPECT_EQ(e.px(5, 2), 0x123456u);
}

TEST(Selection, SelectAllHighlightsEveryRowThroughTheLast) {
    Editor e;
    e.show("ab\r\nc\r\nd");
    e.memo.gotopos(1, 1);
    e.memo.selectall();
    EXPECT_EQ(e.memo.selanchorline, 3);
    EXPECT_EQ(e.memo.selanchorcol, 0);
    EXPECT_EQ(e.memo.curline, 0);
    EXPECT_EQ(e.memo.curcol, 0);
    for (int line = 0; line < 3; ++line) EXPECT_EQ(row(e, line, 50), std::string(50, 'Y')) << line;
    EXPECT_EQ(row(e, 3, 50), std::string(50, '.'));
    // The cursor stands on the first selected cell: erased in the highlight colour.
    e.memo.hidecursor();
    EXPECT_EQ(e.px(3, 26), clYellow);
}

TEST(Selection, ClearRepaintsThePlainText) {
    Editor e;
    e.show("ab\r\ncd");
    e.memo.selstart();
    extendTo(e, 1, 1);
    e.memo.selclear();
    EXPECT_FALSE(e.memo.hassel);
    EXPECT_EQ(row(e, 0, 50), std::string(50, '.'));
    EXPECT_EQ(row(e, 1, 2), "..");
}
