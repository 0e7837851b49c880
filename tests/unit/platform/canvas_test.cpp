#include <gtest/gtest.h>

#include "platform/canvas.h"

using namespace platform;

namespace {

// Each byte is an 8 × 16 cell with ink in its top left pixel only.
class DotFont : public FontRasterizer {
public:
    GlyphMask render(const Font& font, std::uint8_t) override {
        GlyphMask g{8, font.height, std::vector<std::uint8_t>(std::size_t(8 * font.height), 0)};
        g.ink[0] = 1;
        return g;
    }
};

int inked(const Bitmap& b, Color c) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == c;
    return n;
}

}  // namespace

TEST(Canvas, FillRectExcludesRightAndBottom) {
    Bitmap b(10, 10);
    Canvas c(b);
    c.brushColor = clYellow;
    c.FillRect({2, 3, 5, 7});
    EXPECT_EQ(inked(b, clYellow), 3 * 4);
    EXPECT_EQ(b.pixel(4, 6), clYellow);
    EXPECT_EQ(b.pixel(5, 6), clWhite);
    EXPECT_EQ(b.pixel(4, 7), clWhite);
}

TEST(Canvas, CopyRectEnlargesPixelForPixel) {
    Bitmap src(2, 2);
    src.setPixel(1, 0, clBlack);
    Canvas s(src);
    Bitmap dst(4, 4);
    Canvas d(dst);
    d.CopyRect({0, 0, 4, 4}, s, {0, 0, 2, 2});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.pixel(x, y), (x >= 2 && y < 2) ? clBlack : clWhite) << x << "," << y;
}

TEST(Canvas, SqueezeKeepsEveryBlackRow) {
    // Six rows, each with ink in its own column, squeezed into five and into ten rows.
    Bitmap src(6, 6);
    for (int r = 0; r < 6; ++r) src.setPixel(r, r, clBlack);
    Canvas s(src);
    for (int h : {5, 10}) {
        Bitmap dst(6, h);
        Canvas d(dst);
        d.CopyRect({0, 0, 6, h}, s, {0, 0, 6, 6});
        for (int col = 0; col < 6; ++col) {
            bool seen = false;
            for (int y = 0; y < h; ++y) seen |= dst.pixel(col, y) == clBlack;
            EXPECT_TRUE(seen) << "column " << col << " lost at height " << h;
        }
    }
}

TEST(Canvas, CopyModes) {
    Bitmap src(1, 2);
    src.setPixel(0, 0, clBlack);  // row 1 stays white
    Canvas s(src);
    struct Case { CopyMode mode; Color before, top, bottom; };
    const Case cases[] = {
        {CopyMode::SrcCopy, clYellow, clBlack, clWhite},
        {CopyMode::SrcAnd, clYellow, clBlack, clYellow},
        {CopyMode::Whiteness, clYellow, clWhite, clWhite},
    };
    for (const Case& k : cases) {
        Bitmap dst(1, 2, k.before);
        Canvas d(dst);
        d.copyMode = k.mode;
        d.CopyRect({0, 0, 1, 2}, s, {0, 0, 1, 2});
        EXPECT_EQ(dst.pixel(0, 0), k.top);
        EXPECT_EQ(dst.pixel(0, 1), k.bottom);
    }
}

TEST(Canvas, TextOutFillsTheCellInTheBrushColour) {
    Bitmap b(20, 20);
    Canvas c(b);
    DotFont font;
    c.rasterizer = &font;
    c.brushColor = clYellow;
    c.font.height = 16;
    c.TextOut(2, 1, "ab");
    EXPECT_EQ(b.pixel(2, 1), clBlack);
    EXPECT_EQ(b.pixel(10, 1), clBlack);  // the second cell starts one advance on
    EXPECT_EQ(b.pixel(3, 1), clYellow);
    EXPECT_EQ(b.pixel(17, 16), clYellow);
    EXPECT_EQ(b.pixel(18, 16), clWhite);
    EXPECT_EQ(b.pixel(2, 17), clWhite);
}

TEST(Canvas, LineToExcludesTheEndPointAndHasThePenWidth) {
    Bitmap b(30, 10);
    Canvas c(b);
    c.MoveTo(3, 5);
    c.LineTo(14, 5);
    EXPECT_EQ(inked(b, clBlack), 11);
    EXPECT_EQ(b.pixel(3, 5), clBlack);
    EXPECT_EQ(b.pixel(13, 5), clBlack);
    EXPECT_EQ(b.pixel(14, 5), clWhite);

    Bitmap w(30, 10);
    Canvas cw(w);
    cw.penWidth = 2;
    cw.penColor = clYellow;
    cw.MoveTo(5, 5);
    cw.LineTo(10, 5);
    EXPECT_EQ(inked(w, clYellow), 2 * 6);
}

// What each drawing reports as drawn: every pixel it changed, within the bitmap, and little more.
TEST(Canvas, TakeDrawnBoundsWhatEachDrawingChanged) {
    struct Case {
        const char* what;
        void (*draw)(Canvas&, Bitmap& source);
    };
    const Case cases[] = {
        {"fill", [](Canvas& c, Bitmap&) { c.FillRect({2, 3, 5, 7}); }},
        {"fill past the edges", [](Canvas& c, Bitmap&) { c.FillRect({-4, 25, 8, 40}); }},
        {"copy", [](Canvas& c, Bitmap& s) { c.CopyRect({20, 1, 26, 9}, s, {0, 0, 3, 4}); }},
        {"text", [](Canvas& c, Bitmap&) { c.TextOut(3, 10, "ab"); }},
        {"line", [](Canvas& c, Bitmap&) { c.MoveTo(4, 28); c.LineTo(17, 22); }},
        {"wide line", [](Canvas& c, Bitmap&) { c.penWidth = 3; c.MoveTo(25, 5); c.LineTo(25, 15); }},
    };
    DotFont font;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Bitmap b(30, 30, clYellow), source(3, 4, clBlack);
        Canvas c(b);
        c.rasterizer = &font;
        c.font.height = 16;
        c.brushColor = clLime;
        k.draw(c, source);
        Rect changed;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                if (b.pixel(x, y) != clYellow) changed = changed.united({x, y, x + 1, y + 1});
        ASSERT_FALSE(changed.empty());
        const Rect drawn = c.takeDrawn();
        EXPECT_EQ(drawn.united(changed), drawn);
        EXPECT_EQ(drawn.intersected(b.bounds()), drawn);
        // A line may report its excluded end point.
        EXPECT_EQ(drawn.intersected({changed.left - 1, changed.top - 1, changed.right + 1, changed.bottom + 1}), drawn);
        EXPECT_TRUE(c.takeDrawn().empty());
    }

    Bitmap b(30, 30);
    Canvas c(b);
    c.FillRect({1, 1, 3, 3});
    c.FillRect({10, 20, 12, 25});
    EXPECT_EQ(c.takeDrawn(), (Rect{1, 1, 12, 25}));
}

// Each row of a 3 × 8 bitmap is coloured by its number; rows are copied within it, over each other
// both ways and past its edges, and the drawn area is the rows that took a copy.
TEST(Canvas, CopyRowsMovesWholeRowsWithinTheBitmap) {
    const struct {
        int from, to, count;
        std::vector<int> rows;  // the number of the row each row shows after the copy
        Rect drawn;
    } cases[] = {
        {1, 3, 4, {0, 1, 2, 1, 2, 3, 4, 7}, {0, 3, 3, 7}},     // down over itself
        {4, 1, 3, {0, 4, 5, 6, 4, 5, 6, 7}, {0, 1, 3, 4}},     // up over itself
        {5, 6, 4, {0, 1, 2, 3, 4, 5, 5, 6}, {0, 6, 3, 8}},     // past the bottom: only what fits
        {-2, 0, 4, {0, 1, 0, 1, 4, 5, 6, 7}, {0, 2, 3, 4}},    // from above the top: only what is there
        {5, -1, 3, {6, 7, 2, 3, 4, 5, 6, 7}, {0, 0, 3, 2}},    // to above the top
        {2, 2, 3, {0, 1, 2, 3, 4, 5, 6, 7}, {}},               // onto itself: nothing changes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        Bitmap b(3, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 3; ++x) b.setPixel(x, y, Color(y));
        Canvas canvas(b);
        canvas.CopyRows(c.from, c.to, c.count);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(b.pixel(x, y), Color(c.rows[std::size_t(y)])) << x << "," << y;
        EXPECT_EQ(canvas.takeDrawn(), c.drawn);
    }
}

TEST(Canvas, CopyRectColumnForColumnClippedAtTheEdges) {
    // Each source pixel its own colour, so that a pixel shows where it came from.
    Bitmap src(4, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) src.setPixel(x, y, Color(0x100 * (y + 1) + x + 1));
    struct Case { const char* what; Rect dst, src; CopyMode mode; };
    const Case cases[] = {
        {"over the top left", {-1, -2, 2, 2}, {1, 1, 4, 5}, CopyMode::SrcCopy},
        {"over the bottom right", {3, 3, 6, 6}, {0, 2, 3, 5}, CopyMode::SrcCopy},
        {"and-ed over the top left", {-1, -2, 2, 2}, {1, 1, 4, 5}, CopyMode::SrcAnd},
    };
    for (const Case& k : cases) {
        const Color before = 0xFF0FF;
        Bitmap dst(5, 5, before);
        Canvas d(dst);
        d.copyMode = k.mode;
        d.CopyRect(k.dst, src, k.src);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool inside = x >= k.dst.left && x < k.dst.right && y >= k.dst.top && y < k.dst.bottom;
                const Color from = inside ? src.pixel(x - k.dst.left + k.src.left, y - k.dst.top + k.src.top) : 0;
                const Color expect = !inside ? before : k.mode == CopyMode::SrcAnd ? (before & from) : from;
                EXPECT_EQ(dst.pixel(x, y), expect) << k.what << " at " << x << "," << y;
            }
    }
}
