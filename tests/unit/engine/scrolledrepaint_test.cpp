#include <gtest/gtest.h>

#include "fixture.h"

using testing_support::Editor;

namespace {

// 20 lines of 200 Thai consonants, each cell's bar in another column than its neighbours'.
std::string lettered() {
    std::string text;
    for (int line = 0; line < 20; ++line) {
        for (int col = 0; col < 200; ++col) text += char(0xA1 + (line * 7 + col) % 40);
        text += "\r\n";
    }
    return text;
}

// A window with a partly shown last column and bottom row, the view scrolled right: lines 2 to
// 13 shown, columns from 71.
void scrolledRight(Editor& e) {
    e.show(lettered());
    e.memo.gotopos(13, 120);
    e.win.paintPending();  // so that an edit's own repaint is all that can change the pixels
}

// The cursor's line then moved into the half-shown bottom row by the vertical bar.
void cursorInTheHalfRow(Editor& e) {
    scrolledRight(e);
    e.win.vertScrollBar().thumbReleased(32);
    e.win.paintPending();
    ASSERT_EQ(e.memo.curline - e.memo.topline, e.memo.pagelines);
}

// Pixels of the two windows that differ, the cursors left out.
int differing(Editor& a, Editor& b) {
    a.memo.hidecursor();
    b.memo.hidecursor();
    int n = 0;
    for (int y = 0; y < a.win.clientHeight(); ++y)
        for (int x = 0; x < a.win.clientWidth(); ++x) n += a.px(x, y) != b.px(x, y);
    return n;
}

}  // namespace

// What an edit in a view scrolled right leaves on the window is what a fresh paint of the same
// view shows, its partly shown column and row included.
TEST(ScrolledRepaint, AnEditShowsAsAFreshPaintOfTheView) {
    struct Case {
        const char* what;
        void (*place)(Editor&);
        std::uint8_t code;
    };
    const Case cases[] = {
        {"a mark in the half-shown bottom row: the view stays", cursorInTheHalfRow, 0xE8},
        {"a letter there: the view follows the cursor down and right", cursorInTheHalfRow, 0xA1},
        {"a letter in a whole row: the rest of it moves into the partly shown column",
         [](Editor& e) {
             scrolledRight(e);
             e.memo.hidecursor();
             e.memo.gotopos(5, 100);
             e.memo.drawcursor();
         },
         0xA1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e(606, 400);
        c.place(e);
        ASSERT_GT(e.memo.leftcol, 0);
        e.memo.typechar(c.code);
        e.win.paintPending();

        Editor fresh(606, 400);
        fresh.show(e.text());
        fresh.memo.gotopos(e.memo.curline, e.memo.curcol);
        fresh.win.vertScrollBar().thumbReleased(e.win.vertScrollBar().position());
        fresh.win.horzScrollBar().thumbReleased(e.win.horzScrollBar().position());
        fresh.win.paintPending();
        ASSERT_EQ(fresh.memo.topline, e.memo.topline);
        ASSERT_EQ(fresh.memo.leftcol, e.memo.leftcol);
        EXPECT_EQ(differing(e, fresh), 0);
    }
}
