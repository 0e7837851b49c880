/*
 * Decodes two one-bit BMP strips into the atlas's glyph images. fromStrips() runs a StripReader
 * over each strip in turn, and both append to the same vector, so the glyphs of the first strip
 * come before those of the second. A reader checks header, palette and data size before it appends
 * anything, and reports a fault by throwing AtlasError with the strip's number.
 */
#include "thai/atlas.h"

#include <string>

#include "atlas_strips.h"

namespace thai {

namespace {

constexpr int stripCells = glyphCount / 2;
constexpr int stripWidth = glyphWidth * stripCells;  // 576
constexpr std::size_t fileHeaderSize = 14, infoHeaderSize = 40;

// One strip as a BMP, read field by field with every offset checked against its size.
class StripReader {
public:
    StripReader(std::span<const std::uint8_t> bytes, int number) : bytes_(bytes), number_(number) {}

    // Appends the strip's 48 glyphs.
    void readInto(std::vector<GlyphImage>& images) const {
        // Covers all the fixed header fields read below, the last of which ends at byte 50 of
        // these 54.
        if (bytes_.size() < fileHeaderSize + infoHeaderSize)
            fail("truncated: " + std::to_string(bytes_.size()) + " bytes is shorter than a BMP header");
        if (bytes_[0] != 'B' || bytes_[1] != 'M') fail("not a BMP file (no \"BM\" signature)");
        const std::uint32_t headerSize = u32(14);
        // A longer header is accepted, since the palette is located from the size it states.
        if (headerSize < infoHeaderSize) fail("unsupported BMP header of " + std::to_string(headerSize) + " bytes");
        const std::int32_t width = std::int32_t(u32(18)), height = std::int32_t(u32(22));
        if (width != stripWidth) fail("width is " + std::to_string(width) + " pixels, expected 576");
        // A negative height marks a BMP whose rows are stored from the top down.
        if (height != glyphHeight && height != -glyphHeight)
            fail("height is " + std::to_string(height) + " pixels, expected 16");
        const std::uint16_t depth = u16(28);
        if (depth != 1) fail("depth is " + std::to_string(depth) + " bits per pixel, expected 1");
        if (u32(30) != 0) fail("compressed pixel data is not supported");
        const std::uint32_t colours = u32(46);
        // Zero stands for the full palette of the depth, which is two colours at one bit.
        if (colours != 0 && colours != 2) fail("palette has " + std::to_string(colours) + " colours, expected 2");

        // With a 40-byte header the palette starts at 54, and its two 4-byte entries need 62 bytes
        // in all.
        const std::size_t palette = fileHeaderSize + headerSize;
        need(palette + 8, "palette");
        bool ink[2];
        for (int i = 0; i < 2; ++i) {
            const std::size_t at = palette + 4 * std::size_t(i);
            // Palette entries are stored blue, green, red and a fourth byte, which is not looked
            // at.
            const int b = bytes_[at], g = bytes_[at + 1], r = bytes_[at + 2];
            const bool black = r == 0 && g == 0 && b == 0, white = r == 255 && g == 255 && b == 255;
            if (!black && !white) fail("palette colour " + std::to_string(i) + " is neither black nor white");
            // Either palette order works, because ink[] records which index is black.
            ink[i] = black;
        }
        if (ink[0] == ink[1]) fail("palette is not one black and one white colour");

        // Rows are padded to whole 32-bit words; 576 pixels need no padding, but honour the rule.
        const std::size_t stride = (std::size_t(stripWidth) + 31) / 32 * 4;
        // The stride comes to 607 / 32 * 4 = 72 bytes, so sixteen rows take 1152 bytes from this
        // offset.
        const std::size_t pixels = u32(10);
        need(pixels + stride * glyphHeight, "pixel data");
        const bool topDown = height < 0;
        for (int cell = 0; cell < stripCells; ++cell) {
            GlyphImage glyph;
            for (int y = 0; y < glyphHeight; ++y) {
                // In a bottom-up file the glyph's row 0 is the last one stored, row 15.
                const std::size_t row = pixels + stride * std::size_t(topDown ? y : glyphHeight - 1 - y);
                std::uint16_t bits = 0;
                for (int x = 0; x < glyphWidth; ++x) {
                    const int px = cell * glyphWidth + x;
                    // The leftmost pixel is the highest bit of its byte: cell 1, x 3 is pixel 15,
                    // found in byte 1 with a shift of 0.
                    const int index = (bytes_[row + std::size_t(px / 8)] >> (7 - px % 8)) & 1;
                    // Shifting in from the right leaves a glyph's leftmost pixel in bit 11 and its
                    // rightmost in bit 0, with 1 for ink.
                    bits = std::uint16_t(bits << 1 | (ink[index] ? 1 : 0));
                }
                glyph.rows[std::size_t(y)] = bits;
            }
            images.push_back(glyph);
        }
    }

private:
    [[noreturn]] void fail(const std::string& fault) const {
        throw AtlasError("glyph strip " + std::to_string(number_) + ": " + fault);
    }
    // `end` is one past the last byte needed, so a file of exactly that size passes.
    void need(std::size_t end, const char* what) const {
        if (bytes_.size() < end)
            fail(std::string("truncated ") + what + ": " + std::to_string(bytes_.size()) + " bytes, needs " +
                 std::to_string(end));
    }
    // Puts little-endian values together byte by byte, so neither alignment nor the host's byte
    // order matters.
    std::uint16_t u16(std::size_t at) const { return std::uint16_t(bytes_[at] | bytes_[at + 1] << 8); }
    std::uint32_t u32(std::size_t at) const { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; }

    std::span<const std::uint8_t> bytes_;
    int number_;
};

}  // namespace

GlyphAtlas GlyphAtlas::fromStrips(std::span<const std::uint8_t> strip1, std::span<const std::uint8_t> strip2) {
    GlyphAtlas atlas;
    atlas.images_.reserve(glyphCount);
    StripReader(strip1, 1).readInto(atlas.images_);
    StripReader(strip2, 2).readInto(atlas.images_);
    return atlas;
}

GlyphAtlas GlyphAtlas::builtin() { return fromStrips(atlasdata::strip1(), atlasdata::strip2()); }

}  // namespace thai
