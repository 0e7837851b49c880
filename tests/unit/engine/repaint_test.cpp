#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"

using namespace platform;
using testing_support::Editor;

namespace {

constexpr Color stale = rgb(255, 0, 255);

struct Case {
    const char* what;
    std::function<void(Editor&)> edit;
    int firstRow, firstCol;  // the first changed cell
    int lastRow;             // the last changed row
    int lastBefore;          // the last row of the text before the edit that the edit changes
};

// Whether any pixel of screen row `row`, cells from `col` on, still shows the stale colour.
bool stalePixels(const Editor& e, int row, int col) {
    for (int y = row * 32; y < (row + 1) * 32; ++y)
        for (int x = col * 12; x < e.win.clientWidth(); ++x)
            if (e.px(x, y) == stale) return true;
    return false;
}

}  // namespace

// What each edit redraws, from the window's pixels: the rows the edit is about to change and
// those above them are painted over in a colour the editor never uses, then the text is edited.
// Every row the edit changed shows no trace of that colour from its first changed cell on; the
// rows above it keep the colour, since they were not drawn again; the changed rows and those
// below them, moved or not, look as a fresh paint of the new text does.
TEST(Repaint, EachEditRedrawsEveryRowItChangesAndNoRowAboveIt) {
    const Case cases[] = {
        {"a multi-line delete", [](Editor& e) { e.select(1, 2, 3, 1); e.memo.deletesel(); }, 1, 2, 1, 3},
        {"a multi-line paste", [](Editor& e) { e.clipboard.held = "x\r\ny\r\nz"; e.memo.gotopos(2, 1); e.memo.paste(); }, 2, 1, 4, 2},
        {"a line split", [](Editor& e) { e.memo.hardret = true; e.memo.gotopos(1, 2); std::uint16_t k = VK_RETURN; e.memo.keydown(k, 0); }, 1, 2, 2, 1},
        {"a Backspace join", [](Editor& e) { e.memo.gotopos(2, 0); std::uint16_t k = VK_BACK; e.memo.keydown(k, 0); }, 1, 4, 1, 2},
        {"a line delete", [](Editor& e) { e.memo.gotopos(3, 1); std::uint16_t k = 'Y'; e.memo.keydown(k, ssCtrl); }, 3, 0, 3, 3},
        {"a line insert", [](Editor& e) { e.memo.gotopos(2, 1); std::uint16_t k = 'N'; e.memo.keydown(k, ssCtrl); }, 2, 0, 2, 2},
        {"a typed character", [](Editor& e) { e.memo.gotopos(1, 2); e.memo.typechar('q'); }, 1, 2, 1, 1},
        {"a replacement on one line", [](Editor& e) { e.select(2, 1, 2, 3); e.memo.replacesel("12.00"); }, 2, 1, 2, 2},
        {"a one-line paste", [](Editor& e) { e.clipboard.held = "pq"; e.memo.gotopos(4, 0); e.memo.paste(); }, 4, 0, 4, 4},
    };
    for (const Case& c : cases) {
        Editor e;
        e.show("zero\r\nfirst\r\nsecond\r\nthird\r\nfourth\r\nfifth");
        e.win.canvas().brushColor = stale;
        e.win.canvas().FillRect({0, 0, e.win.clientWidth(), (c.lastBefore + 1) * 32});
        e.win.canvas().brushColor = clWhite;
        c.edit(e);
        e.memo.hidecursor();
        Editor fresh;
        fresh.show(e.text());
        for (int row = 0; row < e.memo.pagelines; ++row) {
            const int from = row == c.firstRow ? c.firstCol : 0;
            if (row < c.firstRow) {
                EXPECT_TRUE(stalePixels(e, row, 0)) << c.what << ": row " << row << " was drawn again";
                continue;
            }
            if (row <= c.lastRow) {
                EXPECT_FALSE(stalePixels(e, row, from)) << c.what << ": row " << row << " not redrawn";
            }
            int differ = 0;
            for (int y = row * 32; y < (row + 1) * 32; ++y)
                for (int x = from * 12; x < e.memo.pagecols * 12; ++x) differ += e.px(x, y) != fresh.px(x, y);
            EXPECT_EQ(differ, 0) << c.what << ": row " << row << " unlike a fresh paint";
        }
    }
}
