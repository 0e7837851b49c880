/*
 * Draws filled rectangles, copied areas, text and lines into the bitmap a canvas points at, and
 * gathers the bounding rectangle of what was touched. The drawing methods clip to the target
 * themselves and report their area through drew, which takeDrawn later hands out and resets. Both
 * forms of CopyRect end in one routine: it passes copies of unchanged width to copyColumnsAlike
 * and builds a table of source columns for the others. TextOut takes its masks from glyph, which
 * keeps them while font and rasterizer stay the same. LineTo carries the pen position from call to
 * call.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

void Canvas::FillRect(const Rect& r) {
    const Rect c = r.intersected(target_->bounds());
    if (c.empty()) return;
    drew(c);
    for (int y = c.top; y < c.bottom; ++y) std::fill(target_->row(y) + c.left, target_->row(y) + c.right, brushColor);
}

namespace {

// Source index range [first, last) that destination index j covers, out of `d` destination and `s`
// source pixels: one pixel when enlarging, all covered pixels when squeezing.
std::pair<int, int> covered(int j, int d, int s) {
    // Enlarging 2 source pixels to 5 gives the indexes 0, 0, 0, 1, 1 for j = 0..4.
    if (d >= s) {
        const int i = int(long(j) * s / d);
        return {i, i + 1};
    }
    const int first = int(long(j) * s / d);
    // Rounding up makes neighbouring ranges share a source pixel that straddles them, so none is
    // skipped: squeezing 5 to 2 gives [0, 3) and [2, 5).
    const int last = int((long(j + 1) * s + d - 1) / d);
    return {first, last};
}

// A glyph's row is a few pixels: copied in blocks of four rather than through a call to memmove.
void copyPixels(Color* out, const Color* in, std::size_t n) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) std::memcpy(out + i, in + i, 4 * sizeof(Color));
    // Takes the rest after the blocks of four: for n = 10, the last two pixels.
    for (; i < n; ++i) out[i] = in[i];
}

}  // namespace

void Canvas::CopyRect(const Rect& dst, const Canvas& source, const Rect& src) { CopyRect(dst, source.bitmap(), src); }

void Canvas::CopyRect(const Rect& dst, const Bitmap& sb, const Rect& src) {
    if (dst.empty() || src.empty()) return;
    const Rect vis = dst.intersected(target_->bounds());
    if (vis.empty()) return;
    drew(vis);
    // The short way needs source columns inside the bitmap, because it indexes them without
    // clamping. Rows may lie outside, since copyColumnsAlike clamps those itself.
    if (dst.width() == src.width() && src.left >= 0 && src.right <= sb.width()) {
        copyColumnsAlike(dst, vis, sb, src);
        return;
    }
    // Source columns of each destination column, limited to the source bitmap: outside it reads white.
    static thread_local std::vector<std::pair<int, int>> cols;
    // The table outlives the call, one for each thread, so its storage is reused by later copies.
    cols.resize(std::size_t(vis.width()));
    bool single = true;  // every destination pixel comes from one source pixel
    for (int x = vis.left; x < vis.right; ++x) {
        // Counted from the unclipped dst.left, so that clipping at the target's edge does not
        // shift the scaling.
        auto [first, last] = covered(x - dst.left, dst.width(), src.width());
        auto& c = cols[std::size_t(x - vis.left)];
        // A column outside the source clamps to an empty range. That clears `single` and sends the
        // rows to the general loop, where an empty range leaves the pixel white.
        c = {std::clamp(src.left + first, 0, sb.width()), std::clamp(src.left + last, 0, sb.width())};
        single &= c.second - c.first == 1;
    }
    for (int y = vis.top; y < vis.bottom; ++y) {
        const auto [first, last] = covered(y - dst.top, dst.height(), src.height());
        const int sy0 = std::clamp(src.top + first, 0, sb.height()), sy1 = std::clamp(src.top + last, 0, sb.height());
        Color* out = target_->row(y) + vis.left;
        const std::size_t n = cols.size();
        if (copyMode == CopyMode::Whiteness) {
            std::fill(out, out + n, clWhite);
        } else if (single && sy1 - sy0 == 1) {
            const Color* in = sb.row(sy0);
            if (copyMode == CopyMode::SrcAnd)
                for (std::size_t i = 0; i < n; ++i) out[i] &= in[cols[i].first];
            else
                for (std::size_t i = 0; i < n; ++i) out[i] = in[cols[i].first];
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                // White has all colour bits set, so it is the neutral start for the AND: with no
                // source pixel to cover, v stays white, and under SrcAnd the destination keeps its
                // colour.
                Color v = clWhite;
                for (int sy = sy0; sy < sy1; ++sy) {
                    const Color* in = sb.row(sy);
                    for (int sx = cols[i].first; sx < cols[i].second; ++sx) v &= in[sx];
                }
                out[i] = copyMode == CopyMode::SrcAnd ? (out[i] & v) : v;
            }
        }
    }
}

void Canvas::copyColumnsAlike(const Rect& dst, const Rect& vis, const Bitmap& sb, const Rect& src) {
    const std::size_t n = std::size_t(vis.width());
    // Source column that falls on vis.left: with dst.left -3 and src.left 10, three columns are
    // clipped and reading starts at column 13.
    const int sx = src.left + vis.left - dst.left;
    const bool rowsAlike = dst.height() == src.height();
    for (int y = vis.top; y < vis.bottom; ++y) {
        // At equal height each row maps to itself, which spares the divisions in covered.
        const auto [first, last] = rowsAlike ? std::pair{y - dst.top, y - dst.top + 1}
                                             : covered(y - dst.top, dst.height(), src.height());
        // A row outside the source gives sy0 == sy1, so it misses the one-row branch below and the
        // AND loop yields white.
        const int sy0 = std::clamp(src.top + first, 0, sb.height()), sy1 = std::clamp(src.top + last, 0, sb.height());
        Color* out = target_->row(y) + vis.left;
        if (copyMode == CopyMode::Whiteness) {
            std::fill(out, out + n, clWhite);
            continue;
        }
        if (sy1 - sy0 == 1) {
            const Color* in = sb.row(sy0) + sx;
            if (copyMode == CopyMode::SrcAnd)
                for (std::size_t i = 0; i < n; ++i) out[i] &= in[i];
            else
                copyPixels(out, in, n);
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            Color v = clWhite;
            for (int sy = sy0; sy < sy1; ++sy) v &= sb.row(sy)[sx + int(i)];
            out[i] = copyMode == CopyMode::SrcAnd ? (out[i] & v) : v;
        }
    }
}

void Canvas::CopyRows(int from, int to, int count) {
    if (from == to) return;
    target_->copyRows(from, to, count);
    // The copied rows are those whose source also lies in the bitmap.
    const Rect source = Rect{0, from, target_->width(), from + count}.intersected(target_->bounds());
    // Repeats the clipping of Bitmap::copyRows as rectangles, so that just the rows really written
    // are reported: from -2, to 3, count 5 leaves source rows 0..2, which land on rows 5..7.
    drew(Rect{0, to, target_->width(), to + count}.intersected(source.translated(0, to - from)));
}

const GlyphMask& Canvas::glyph(std::uint8_t ch) {
    // Masks are keyed by byte alone, so they hold for one font and rasterizer. Font equality takes
    // in the colour too, so a new colour also empties the cache.
    if (!(cachedFont_ == font) || cachedRasterizer_ != rasterizer) {
        glyphs_.clear();
        cachedFont_ = font;
        cachedRasterizer_ = rasterizer;
    }
    auto it = glyphs_.find(ch);
    if (it == glyphs_.end()) it = glyphs_.emplace(ch, rasterizer->render(font, ch)).first;
    // Adding to a map does not move its entries, so the reference stays good until the cache is
    // cleared.
    return it->second;
}

int Canvas::TextOut(int x, int y, std::string_view text) {
    if (!rasterizer) return x;
    // Read as unsigned, so that bytes from 0x80 up reach glyph as 128..255 and not as negative
    // numbers.
    for (unsigned char ch : text) {
        const GlyphMask& g = glyph(ch);
        drew({x, y, x + g.width, y + g.height});
        for (int gy = 0; gy < g.height; ++gy) {
            const int py = y + gy;
            if (py < 0 || py >= target_->height()) continue;
            for (int gx = 0; gx < g.width; ++gx) {
                const int px = x + gx;
                if (px < 0 || px >= target_->width()) continue;
                target_->setPixel(px, py, g.at(gx, gy) ? font.color : brushColor);
            }
        }
        // Advances for clipped cells too, so the returned x does not depend on what was visible.
        x += g.width;
    }
    return x;
}

void Canvas::LineTo(int x, int y) {
    // Bresenham from the current point, each step a pen-wide square centred like a wide pen.
    const int dx = std::abs(x - penX_), dy = -std::abs(y - penY_);
    // The sign of each step; dy is kept negative so that one error term can serve both axes.
    const int stepx = penX_ < x ? 1 : -1, stepy = penY_ < y ? 1 : -1;
    // Width 3 covers cx - 1 to cx + 1, width 2 covers cx - 1 and cx; a width below 1 draws as 1.
    const int w = std::max(penWidth, 1), half = w / 2;
    int cx = penX_, cy = penY_, err = dx + dy;
    const Rect bounds = target_->bounds();
    if (cx != x || cy != y)
        drew({std::min(cx, x) - half, std::min(cy, y) - half, std::max(cx, x) - half + w, std::max(cy, y) - half + w});
    // The test comes before the drawing, which leaves out the end point; a line to the current
    // point draws nothing.
    while (cx != x || cy != y) {
        for (int py = cy - half; py < cy - half + w; ++py)
            for (int px = cx - half; px < cx - half + w; ++px)
                if (px >= bounds.left && py >= bounds.top && px < bounds.right && py < bounds.bottom)
                    target_->setPixel(px, py, penColor);
        // Taken before either update, so both tests see the same error and a step can go
        // diagonally. From (0, 0) to (3, 1) err starts at 2, and the pixels are (0, 0), (1, 0) and
        // (2, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; cx += stepx; }
        if (e2 <= dx) { err += dx; cy += stepy; }
    }
    // The next LineTo starts here and draws the point this one left out.
    penX_ = x;
    penY_ = y;
}

}  // namespace platform
