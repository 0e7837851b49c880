#pragma once

#include <string>

#include "engine/tm.h"
#include "fakehost.h"

namespace testing_support {

// A 12 × 16 atlas whose image i is a vertical bar in column i % 12 over all rows, so that what
// was drawn where can be read back from the pixels.
inline thai::GlyphAtlas barAtlas() {
    std::vector<thai::GlyphImage> images(thai::glyphCount);
    for (int i = 1; i < thai::glyphCount; ++i)
        for (auto& row : images[std::size_t(i)].rows) row = std::uint16_t(1u << (11 - i % 12));
    return thai::GlyphAtlas::fromImages(std::move(images));
}

// Each character is an 8-pixel-wide cell with ink in its top left pixel.
class DotFont : public platform::FontRasterizer {
public:
    platform::GlyphMask render(const platform::Font& font, std::uint8_t) override {
        platform::GlyphMask g{8, font.height, std::vector<std::uint8_t>(std::size_t(8 * font.height), 0)};
        g.ink[0] = 1;
        return g;
    }
};

// An engine on a 600 × 400 window, after start-up and the first paint.
struct Editor {
    explicit Editor(int w = 600, int h = 400, std::uint8_t scale = 1) : host(w, h) {
        win.canvas().rasterizer = &font;
        memo.attach(host);
        memo.atlas = &atlas;
        memo.scale = scale;
        win.onPaint = [this] { memo.paint(); };
        win.onResize = [this] { memo.resize(); };
        memo.newtext();
        win.paintPending();
    }
    // Replaces the document and repaints it all.
    void show(const std::string& text) {
        memo.lines.setText(text);
        win.Invalidate();
        win.paintPending();
    }
    // Selects from (l1, c1) to (l2, c2) as the keyboard would.
    void select(int l1, int c1, int l2, int c2) {
        memo.gotopos(l1, c1);
        memo.selstart();
        memo.gotopos(l2, c2);
        memo.selextend();
    }
    std::string text() const { return memo.lines.text(); }
    platform::Color px(int x, int y) const { return win.surface().pixel(x, y); }
    // The bar column inked in rows [top, bottom) of the cell at client x, or -1 when blank.
    int barIn(int cellx, int top, int bottom) const {
        for (int c = 0; c < memo.cellw; ++c)
            for (int y = top; y < bottom; ++y)
                if (px(cellx + c, y) == platform::clBlack) return c / memo.scale;
        return -1;
    }

    FakeHost host;
    platform::Window& win = host.win;
    MemoryClipboard& clipboard = host.memory;
    DotFont font;
    thai::GlyphAtlas atlas = barAtlas();
    engine::tm memo;
};

// Bytes from a list of codes, to write Thai text as numbers.
inline std::string bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += char(c);
    return s;
}

}  // namespace testing_support
