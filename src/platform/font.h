#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/color.h"

namespace platform {

// What a canvas draws text with: the name and style a window's font carries, at a pixel height.
struct Font {
    std::string name = "Fixedsys";
    bool bold = false;
    int height = 16;  // height of the character cell in pixels
    Color color = clBlack;
    bool operator==(const Font&) const = default;
};

// The ink of one character cell, `width` × `height`, one byte per pixel (0 paper, 1 ink).
struct GlyphMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> ink;
    bool at(int x, int y) const { return ink[std::size_t(y) * width + x] != 0; }
};

// Turns a byte into the ink of its character cell; the toolkit supplies the real one.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    virtual GlyphMask render(const Font& font, std::uint8_t ch) = 0;
};

}  // namespace platform
