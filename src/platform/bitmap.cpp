/*
 * Holds the bulk pixel work of a bitmap kept as one array, row after row without gaps. Resizing
 * builds a new array, while scroll and copyRows move pixels inside the present one, so both must
 * cope with a source that overlaps its destination.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>

namespace platform {

void Bitmap::resize(int width, int height, Color fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    std::vector<Color> next(std::size_t(width) * height, fill);
    const int w = std::min(width, width_), h = std::min(height, height_);
    for (int y = 0; y < h; ++y) std::copy_n(row(y), w, next.data() + std::size_t(y) * width);
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
}

void Bitmap::fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Bitmap::scroll(int dx, int dy) {
    // A move of a whole width or height leaves no pixel inside, so nothing is copied and the old
    // pixels stay.
    if (std::abs(dx) >= width_ || std::abs(dy) >= height_ || (dx == 0 && dy == 0)) return;
    const int w = width_ - std::abs(dx);
    const int srcx = dx < 0 ? -dx : 0, dstx = dx > 0 ? dx : 0;
    auto moveRow = [&](int y) {
        // With dy 0 source and destination share a row, so the copy has to allow overlap.
        std::memmove(row(y + dy) + dstx, row(y) + srcx, std::size_t(w) * sizeof(Color));
    };
    // Moving down goes from the bottom up, so that a row is read before it is overwritten: height
    // 10 and dy 2 copy row 7 to 9 first and row 0 to 2 last.
    if (dy > 0)
        for (int y = height_ - 1 - dy; y >= 0; --y) moveRow(y);
    else
        for (int y = -dy; y < height_; ++y) moveRow(y);
}

void Bitmap::copyRows(int from, int to, int count) {
    // Rows cut off above the bitmap are dropped from both ranges alike: from -2, to 3, count 5
    // becomes from 0, to 5, count 3.
    const int outside = std::max({0, -from, -to});
    from += outside;
    to += outside;
    count = std::min({count - outside, height_ - from, height_ - to});
    if (count <= 0 || from == to) return;
    // Whole rows lie end to end: one move takes them all.
    std::memmove(row(to), row(from), std::size_t(count) * width_ * sizeof(Color));
}

}  // namespace platform
