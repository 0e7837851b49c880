#pragma once

#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"

namespace platform {

// A 32-bit pixel buffer; the window's surface and every work bitmap are one.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = clWhite) { resize(width, height, fill); }

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    // Keeps the pixels that still fit, at the top left; new pixels get `fill`.
    void resize(int width, int height, Color fill = clWhite);
    void fill(Color c);

    Color pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void setPixel(int x, int y, Color c) { pixels_[std::size_t(y) * width_ + x] = c; }
    Color* row(int y) { return pixels_.data() + std::size_t(y) * width_; }
    const Color* row(int y) const { return pixels_.data() + std::size_t(y) * width_; }

    // Moves the pixels by (dx, dy) within the bitmap; uncovered pixels keep their old values.
    void scroll(int dx, int dy);
    // Copies `count` whole rows from row `from` on to row `to` on; the ranges may overlap. Rows
    // whose source or destination lies outside the bitmap are left out.
    void copyRows(int from, int to, int count);

private:
    int width_ = 0, height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace platform
