#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace thai {

constexpr int glyphWidth = 12;
constexpr int glyphHeight = 16;
constexpr int glyphCount = 96;  // image i shows code 0xA0 + i

// One 12 × 16 glyph; bit 11 of a row is its leftmost pixel, a set bit is ink.
struct GlyphImage {
    std::array<std::uint16_t, glyphHeight> rows{};
    bool ink(int x, int y) const { return (rows[std::size_t(y)] >> (glyphWidth - 1 - x)) & 1u; }
};

// A strip that is not a 576 × 16, 1-bit BMP with a black and white palette.
class AtlasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The 96 glyph images, built from two strips of 48 cells each: the first for 0xA0..0xCF,
// the second for 0xD0..0xFF.
class GlyphAtlas {
public:
    // Throws AtlasError naming what is wrong with which strip.
    static GlyphAtlas fromStrips(std::span<const std::uint8_t> strip1, std::span<const std::uint8_t> strip2);
    // The strips built into the program.
    static GlyphAtlas builtin();
    // Any 96 images, for tools and tests that need glyphs of their own.
    static GlyphAtlas fromImages(std::vector<GlyphImage> images) {
        GlyphAtlas a;
        a.images_ = std::move(images);
        return a;
    }

    const GlyphImage& image(int index) const { return images_.at(std::size_t(index)); }
    int count() const { return int(images_.size()); }

private:
    std::vector<GlyphImage> images_;
};

}  // namespace thai
