#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "fixture.h"

using namespace platform;
using testing_support::Editor;

namespace {

constexpr int cells = 3000, hitcell = 2900;

// A line of 3000 cells in more bytes: every third cell carries a tone mark, and cells 2900 to
// 2902 are "QRS", found nowhere else on it.
std::string longline() {
    std::string s;
    for (int i = 0; i < cells; ++i) {
        if (i >= hitcell && i < hitcell + 3) {
            s += "QRS"[i - hitcell];
        } else {
            s += char(i % 3 ? 0xA2 : 0xA1);
            if (i % 3 == 0) s += char(0xE8);
        }
    }
    return s;
}

// The short line "QRS" above the long one.
const std::string text = "QRS\r\n" + longline();

void press(Editor& e, std::uint16_t key, ShiftState shift = 0) { e.memo.keydown(key, shift); }

// Client pixel of the middle of screen cell (row, column) at the small size.
int cx(int column) { return column * 12 + 6; }
int cy(int row) { return row * 32 + 16; }

}  // namespace

TEST(LongLines, EveryCellIsReachable) {
    struct Case {
        const char* what;
        std::function<void(Editor&)> act;
        int line, col, leftcol;
    };
    const Case cases[] = {
        {"End goes to the line's end", [](Editor& e) { e.memo.gotopos(1, 0); press(e, VK_END); }, 1, cells, cells - 49},
        {"Right goes on past the virtual space's end",
         [](Editor& e) { e.memo.gotopos(1, 50 + 1022); press(e, VK_RIGHT); }, 1, 50 + 1023, 50 + 1023 - 49},
        {"Right stops after the last cell", [](Editor& e) { e.memo.gotopos(1, cells); press(e, VK_RIGHT); }, 1, cells,
         cells - 49},
        {"a far column is clamped to the place after the last cell", [](Editor& e) { e.memo.gotopos(1, 100000); }, 1,
         cells, cells - 49},
        {"a short line keeps its virtual space", [](Editor& e) { e.memo.gotopos(0, 100000); }, 0, 50 + 1022, 50 + 1022 - 49},
        {"below the text too", [](Editor& e) { e.memo.gotopos(5, 100000); }, 5, 50 + 1022, 50 + 1022 - 49},
        {"Up from the far part stops at the short line's virtual space",
         [](Editor& e) { e.memo.gotopos(1, hitcell); press(e, VK_UP); }, 0, 50 + 1022, 50 + 1022},
        {"a click after the thumb took the view far right",
         [](Editor& e) {
             e.win.horzScrollBar().thumbReleased(2500 * 12);
             e.win.paintPending();
             e.memo.mousedown(MouseButton::Left, ssLeft, cx(5), cy(1));
         },
         1, 2505, 2500},
        {"a click past the line's end goes to its end",
         [](Editor& e) {
             e.win.horzScrollBar().thumbReleased(e.win.horzScrollBar().maximum());
             e.win.paintPending();
             e.memo.mousedown(MouseButton::Left, ssLeft, cx(49), cy(1));
         },
         1, cells, cells + 2 - 50},
        {"a typed character goes after the last cell",
         [](Editor& e) { press(e, VK_DOWN); press(e, VK_END); e.memo.typechar(0xA7); }, 1, cells + 1, cells + 1 - 49},
        {"Backspace in the far part takes the cell before the cursor",
         [](Editor& e) { e.memo.gotopos(1, hitcell + 3); press(e, VK_BACK); }, 1, hitcell + 2, hitcell + 3 - 49},
        {"a line deleted under the far cursor leaves it at the virtual space's end",
         [](Editor& e) { e.memo.gotopos(1, hitcell); press(e, 'Y', ssCtrl); }, 1, 50 + 1022, 50 + 1022},
        {"so does a line inserted under it",
         [](Editor& e) { e.memo.gotopos(1, hitcell); press(e, 'N', ssCtrl); }, 1, 50 + 1022, 50 + 1022},
        {"F3 selects a hit in the far part",
         [](Editor& e) { e.select(0, 0, 0, 3); EXPECT_TRUE(e.memo.search()); }, 1, hitcell + 3, hitcell + 3 - 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e;
        e.show(text);
        c.act(e);
        EXPECT_EQ(e.memo.curline, c.line);
        EXPECT_EQ(e.memo.curcol, c.col);
        EXPECT_EQ(e.memo.leftcol, c.leftcol);
        EXPECT_LE(e.memo.leftcol, e.memo.curcol);
        EXPECT_GT(e.memo.leftcol + e.memo.pagecols, e.memo.curcol);
        EXPECT_EQ(e.win.horzScrollBar().position(), std::int64_t(e.memo.leftcol) * 12);
    }
}

TEST(LongLines, TheFarPartIsEditedWhereItShows) {
    Editor e;
    e.show(text);
    e.memo.gotopos(1, 0);
    press(e, VK_END);
    e.memo.typechar(0xA7);
    EXPECT_EQ(e.memo.lines[1], longline() + "\xA7");
    e.select(0, 0, 0, 3);
    ASSERT_TRUE(e.memo.search());
    EXPECT_EQ((std::array{e.memo.selanchorline, e.memo.selanchorcol, e.memo.selendcol}), (std::array{1, hitcell, hitcell + 3}));
    EXPECT_EQ(e.memo.seltext(), "QRS");
}

// The bar atlas draws image i as a bar in column i % 12: KO KAI in column 1, KHO KHAI in 2, the
// tone mark MAI EK (image 72) in column 0 of the upper strip.
TEST(LongLines, TheFarPartIsDrawnWhenScrolledThere) {
    Editor e;
    e.show(text);
    e.memo.gotopos(1, 0);
    press(e, VK_END);
    e.win.paintPending();
    e.memo.hidecursor();
    const int row = 32;  // screen row 1
    for (int k = 0; k < e.memo.pagecols; ++k) {
        const int cell = e.memo.leftcol + k;
        SCOPED_TRACE(cell);
        EXPECT_EQ(e.barIn(k * 12, row + 10, row + 26), cell < cells ? (cell % 3 ? 2 : 1) : -1);
        EXPECT_EQ(e.barIn(k * 12, row + 5, row + 10), cell < cells && cell % 3 == 0 ? 0 : -1);
    }
}

TEST(LongLines, TheHorizontalRangeCoversTheLongestLine) {
    Editor e;
    const ScrollBar& h = e.win.horzScrollBar();
    const std::int64_t virtualrange = (50 + 1024) * 12;
    // Room for the cursor after the longest line's last cell, its marks not counted.
    e.show(text);
    EXPECT_EQ(h.range(), (cells + 2) * 12);
    const std::int64_t loaded = h.range();

    // A paste of a longer line widens it at once, before the cursor moves: "QRS", the pasted
    // bytes and the space a paste leaves after them.
    e.clipboard.held = std::string(5000, 'x');
    e.memo.gotopos(0, 3);
    e.memo.paste();
    EXPECT_EQ(h.range(), (5004 + 2) * 12);
    // So does typing at the end of the longest line, which the cursor then follows.
    press(e, VK_END);
    e.memo.typechar('y');
    EXPECT_EQ(h.range(), (5005 + 2) * 12);
    EXPECT_EQ(h.position(), (5005 - 49) * 12);

    // Shortening the line narrows it only when the window next gets its metrics.
    e.memo.undo();
    e.memo.undo();
    EXPECT_EQ(h.range(), (5005 + 2) * 12);
    e.win.resize(600, 400);
    EXPECT_EQ(h.range(), loaded);
    press(e, VK_DOWN);
    press(e, 'Y', ssCtrl);
    e.memo.setscale(1);
    EXPECT_EQ(h.range(), virtualrange);

    // A line broken in two narrows it the same way.
    e.show(std::string(4000, 'z'));
    EXPECT_EQ(h.range(), (4000 + 2) * 12);
    e.memo.hardret = true;
    e.memo.gotopos(0, 2000);
    press(e, VK_RETURN);
    e.win.resize(600, 400);
    EXPECT_EQ(h.range(), (2000 + 2) * 12);

    // A paste of several lines widens it by the longest of them, one between others too.
    e.show("short");
    e.memo.gotopos(0, 0);
    e.clipboard.held = "a\r\n" + std::string(3000, 'w') + "\r\nb";
    e.memo.paste();
    EXPECT_EQ(h.range(), (3000 + 2) * 12);

    // A line too long to count and the lines beside the longest are bounded by their bytes.
    std::string huge;
    for (int i = 0; i < 20000; ++i) huge += "\xA1\xE8";
    e.show(longline() + "\r\n" + longline() + "\r\n" + huge);
    EXPECT_GE(h.range(), (20000 + 2) * 12);
    EXPECT_LE(h.range(), (40000 + 2) * 12);
    e.memo.gotopos(2, 100000);
    EXPECT_EQ(e.memo.curcol, 20000);
    e.memo.lines.erase(2);
    e.memo.setscale(1);
    EXPECT_GE(h.range(), (cells + 2) * 12);
    EXPECT_LE(h.range(), std::int64_t(e.memo.lines[1].size() + 2) * 12);
}

TEST(LongLines, AnOpenedFileIsMeasured) {
    char dir[] = "/tmp/longlines-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/long.txt";
    std::string body;
    for (int i = 0; i < 20000; ++i) body += i == 15000 ? longline() + "\r\n" : "short line\r\n";
    std::ofstream(path, std::ios::binary) << body;
    Editor e;
    e.memo.loadfile(path);
    std::filesystem::remove_all(dir);
    EXPECT_GE(e.win.horzScrollBar().range(), (cells + 2) * 12);
    e.memo.gotopos(15000, 100000);
    EXPECT_EQ(e.memo.curcol, cells);
    EXPECT_EQ(e.win.horzScrollBar().position(), (cells - 49) * 12);
}
