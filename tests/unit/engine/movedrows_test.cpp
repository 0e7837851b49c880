#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fixture.h"

using namespace platform;
using testing_support::Editor;

namespace {

// 30 lines of Thai consonants, each line of another length and each cell's bar in another column
// than its neighbours', so that a line shown on the wrong row shows in the pixels. Line 12 is empty.
std::string lettered() {
    std::string text;
    for (int line = 0; line < 30; ++line) {
        if (line != 12)
            for (int col = 0; col < 5 + line % 9 * 6; ++col) text += char(0xA1 + (line * 7 + col) % 40);
        text += "\r\n";
    }
    return text;
}

void key(Editor& e, std::uint16_t k, ShiftState shift = 0) { e.memo.keydown(k, shift); }

}  // namespace

// An edit that moves the lines below it, in a window whose bottom row is half shown (400 pixels of
// 32-pixel rows), leaves the pixels a whole repaint of the same view draws, cursor and selection
// included, also where the view scrolls with the edit.
TEST(MovedRows, AnEditThatMovesLinesShowsAsAWholeRepaint) {
    const struct {
        const char* what;
        std::function<void(Editor&)> place, edit;
    } cases[] = {
        {"Shift+Return with Hard Return, the selection reaching below it",
         [](Editor& e) { e.memo.hardret = true; e.select(9, 4, 5, 2); },
         [](Editor& e) { key(e, VK_RETURN, ssShift); }},
        {"Return with Hard Return on the last whole row: the view scrolls down",
         [](Editor& e) { e.memo.hardret = true; e.memo.gotopos(11, 3); },
         [](Editor& e) { key(e, VK_RETURN); }},
        {"Return with Hard Return on the half-shown row",
         [](Editor& e) {
             e.memo.hardret = true;
             e.memo.gotopos(13, 3);
             e.win.paintPending();
             e.win.vertScrollBar().thumbReleased(32);
             e.win.paintPending();
             ASSERT_EQ(e.memo.curline - e.memo.topline, e.memo.pagelines);
         },
         [](Editor& e) { key(e, VK_RETURN); }},
        {"Return with Hard Return while rows below it wait for a paint: they are due where they went",
         [](Editor& e) { e.memo.hardret = true; e.memo.gotopos(3, 2); },
         [](Editor& e) {
             const Rect due{0, 6 * 32 + 8, e.win.clientWidth(), 7 * 32 + 16};  // anything until painted
             e.win.canvas().brushColor = rgb(255, 0, 255);
             e.win.canvas().FillRect(due);
             e.win.canvas().brushColor = clWhite;
             e.win.damage(due);
             key(e, VK_RETURN);
         }},
        {"Backspace joining two lines, a selection kept in view",
         [](Editor& e) { e.select(10, 3, 6, 0); },
         [](Editor& e) { key(e, VK_BACK); }},
        {"Backspace joining the empty line: the end of the text in view",
         [](Editor& e) { e.memo.gotopos(25, 0); e.memo.gotopos(13, 0); },
         [](Editor& e) { key(e, VK_BACK); }},
        {"Ctrl+Y with the end of the text in view: a row goes blank",
         [](Editor& e) { e.memo.gotopos(30, 0); e.memo.gotopos(22, 4); },
         [](Editor& e) { key(e, 'Y', ssCtrl); }},
        {"a paste of several lines",
         [](Editor& e) {
             e.clipboard.held = "\xA1\xA2\r\n\r\n\xA3\r\n\xA4\xA5\xA6";
             e.memo.gotopos(4, 3);
         },
         [](Editor& e) { e.memo.paste(); }},
        {"a paste of several lines that scrolls the view back to the left",
         [](Editor& e) {
             e.clipboard.held = "\xA7\r\n\xA8\xA9\r\n\xAA";
             e.memo.gotopos(3, 70);
         },
         [](Editor& e) { e.memo.paste(); }},
        {"undo of a paste above the view: the view scrolls back to it",
         [](Editor& e) {
             e.clipboard.held = "\xA7\r\n\xA8\xA9\r\n\xAA";
             e.memo.gotopos(2, 1);
             e.memo.paste();
             e.memo.gotopos(29, 0);
         },
         [](Editor& e) { e.memo.undo(); }},
        {"undo of a paste with the view at the end of the text: the text shrinks under the view",
         [](Editor& e) {
             e.clipboard.held = "\xA7\r\n\xA8\xA9\r\n\xAA";
             e.memo.gotopos(26, 1);
             e.memo.paste();
             e.win.paintPending();
             e.win.vertScrollBar().setPosition(e.win.vertScrollBar().maximum());
         },
         [](Editor& e) { e.memo.undo(); }},
        // The text's lines are open to a change outside the editor's commands, as a benchmark's set-up
        // makes; the next command's repaint shows it, drawn meanwhile or not.
        {"a line stored into the text and not yet drawn, then a paste of two lines above it",
         [](Editor& e) {
             e.clipboard.held = "\xA7\r\n\xA8\xA9";
             e.memo.gotopos(3, 2);
         },
         [](Editor& e) {
             e.memo.lines.set(8, "\xA1\xA2");
             e.memo.paste();
         }},
        {"a line stored into the text and drawn, then Return with Hard Return above it",
         [](Editor& e) {
             e.memo.hardret = true;
             e.memo.gotopos(3, 2);
             e.memo.lines.insert(8, "\xA1\xA2");
             e.win.Invalidate();
         },
         [](Editor& e) { key(e, VK_RETURN); }},
        {"a selection deleted across lines",
         [](Editor& e) { e.select(8, 2, 3, 4); },
         [](Editor& e) { e.memo.deletesel(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e;
        e.show(lettered());
        // Placed as the keyboard would: the cursor taken away and drawn where it went.
        e.memo.hidecursor();
        c.place(e);
        e.memo.drawcursor();
        e.win.paintPending();
        c.edit(e);
        for (int k = 0; k < 4 && !e.win.damaged().empty(); ++k) e.win.paintPending();
        const Bitmap shown = e.win.surface();
        e.win.Invalidate();
        e.win.paintPending();
        int differ = 0;
        for (int y = 0; y < e.win.clientHeight(); ++y)
            for (int x = 0; x < e.win.clientWidth(); ++x) differ += shown.pixel(x, y) != e.px(x, y);
        EXPECT_EQ(differ, 0);
    }
}
