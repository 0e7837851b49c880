#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "platform/bitmap.h"
#include "platform/font.h"

namespace platform {

enum class CopyMode { SrcCopy, SrcAnd, Whiteness };

// Drawing on a bitmap with the semantics the engine relies on: pixel-exact, no smoothing.
class Canvas {
public:
    explicit Canvas(Bitmap& target) : target_(&target) {}

    Bitmap& bitmap() { return *target_; }
    const Bitmap& bitmap() const { return *target_; }

    Color brushColor = clWhite;
    Color penColor = clBlack;
    int penWidth = 1;
    CopyMode copyMode = CopyMode::SrcCopy;
    Font font;
    FontRasterizer* rasterizer = nullptr;
    Rect clipRect;  // during a paint: the bounding rectangle of the area to paint

    // Fills with the brush colour; right and bottom edges excluded.
    void FillRect(const Rect& r);
    // Copies `src` onto `dst` under the copy mode, stretching or squeezing to the destination size.
    // A squeezed row or column is the AND of the source rows or columns it covers, so ink survives.
    void CopyRect(const Rect& dst, const Canvas& source, const Rect& src);
    void CopyRect(const Rect& dst, const Bitmap& source, const Rect& src);
    // One cell per byte, the cell's background in the brush colour, ink in the font colour.
    // Returns the x past the text.
    int TextOut(int x, int y, std::string_view text);
    // Copies `count` whole rows of pixels from row `from` on to row `to` on, as Bitmap::copyRows.
    void CopyRows(int from, int to, int count);
    void MoveTo(int x, int y) { penX_ = x; penY_ = y; }
    // A line of the pen's width and colour; the end point is excluded.
    void LineTo(int x, int y);

    // The bounding rectangle of the pixels drawn since the last call, so that a window shows
    // no more than changed.
    Rect takeDrawn() { return std::exchange(drawn_, Rect{}); }

private:
    const GlyphMask& glyph(std::uint8_t ch);
    // CopyRect where each destination column is one source column inside `sb`, as a glyph's cell is
    // at scale 1: no column table, only the rows squeezed or stretched.
    void copyColumnsAlike(const Rect& dst, const Rect& vis, const Bitmap& sb, const Rect& src);
    void drew(const Rect& r) { drawn_ = drawn_.united(r.intersected(target_->bounds())); }

    Bitmap* target_;
    int penX_ = 0, penY_ = 0;
    Font cachedFont_;
    FontRasterizer* cachedRasterizer_ = nullptr;
    std::map<std::uint8_t, GlyphMask> glyphs_;
    Rect drawn_;
};

}  // namespace platform
