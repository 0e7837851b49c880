/*
 * Checks the glyph masks that the font rasterizer draws for single bytes. A mask is a grid of ink
 * values stored row by row; the helpers reduce it to its total ink and to its first and last inked
 * rows. The tests compare these figures between glyphs, mostly against the capital A of the same
 * font, and not with stored pictures, so they do not depend on the exact shapes.
 */
#include <QFontInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>

#include "qt/fontrasterizer.h"

namespace {

// The starting 0 is an int, so the sum is kept as an int whatever type the ink values have.
int inkCount(const platform::GlyphMask& mask) { return std::accumulate(mask.ink.begin(), mask.ink.end(), 0); }

TEST(FontRasterizer, DrawsBothWindowFontsInTheirCellWithoutSmoothing) {
    qtplatform::FontRasterizer rasterizer;
    const platform::Font fixedsys{"Fixedsys", false, 16};
    const platform::Font courier{"Courier new", true, 16};
    EXPECT_TRUE(QFontInfo(rasterizer.face(fixedsys)).fixedPitch());
    EXPECT_EQ(QFontInfo(rasterizer.face(courier)).family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(QFontInfo(rasterizer.face(courier)).bold());

    // The third font differs from the first in the case of its name as well as in height, so names
    // have to work in either case.
    for (const platform::Font& font : {fixedsys, courier, platform::Font{"fixedsys", false, 32}}) {
        SCOPED_TRACE(font.name + " " + std::to_string(font.height));
        const platform::GlyphMask a = rasterizer.render(font, 'A');
        EXPECT_EQ(a.height, font.height);
        EXPECT_GT(a.width, 0);
        EXPECT_LE(a.width, font.height);
        EXPECT_GT(inkCount(a), 0);
        EXPECT_EQ(inkCount(rasterizer.render(font, ' ')), 0);
        // One advance for every character of the fixed-pitch face.
        EXPECT_EQ(rasterizer.render(font, 'i').width, a.width);
    }
    EXPECT_GT(inkCount(rasterizer.render(courier, 'A')),
              inkCount(rasterizer.render(platform::Font{"Courier new", false, 16}, 'A')));
    // A byte above 0x7F is its Latin-1 character.
    EXPECT_GT(inkCount(rasterizer.render(fixedsys, 0xE9)), inkCount(rasterizer.render(fixedsys, 'e')));
}

// The first and the last row with ink.
std::pair<int, int> inkRows(const platform::GlyphMask& mask) {
    // For a mask without ink these values come back unchanged, as {height, -1}: a first row below
    // the last.
    int top = mask.height, bottom = -1;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.ink[std::size_t(y * mask.width + x)]) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

TEST(FontRasterizer, WindowsPunctuationShowsAsItsCharactersInTheCell) {
    qtplatform::FontRasterizer rasterizer;
    for (const platform::Font& font : {platform::Font{"Fixedsys", false, 16}, platform::Font{"Courier new", false, 16}}) {
        SCOPED_TRACE(font.name);
        const platform::GlyphMask capital = rasterizer.render(font, 'A');
        const auto [capTop, baseline] = inkRows(capital);
        // Rows count downwards, so a smaller number is higher up. With a capital from row 3 to row
        // 12 the middle is 15 / 2 = 7.
        const int middle = (capTop + baseline) / 2;
        // Checks on the way that the glyph is as wide as the capital and not blank, since the rows
        // of a blank mask would mean nothing.
        const auto glyph = [&](std::uint8_t byte) {
            const platform::GlyphMask mask = rasterizer.render(font, byte);
            EXPECT_EQ(mask.width, capital.width) << int(byte);
            EXPECT_GT(inkCount(mask), 0) << int(byte);
            return mask;
        };
        // The last inked row is above the middle, so the whole quote hangs in the upper half.
        for (const std::uint8_t quote : {0x91, 0x92, 0x93, 0x94}) EXPECT_LT(inkRows(glyph(quote)).second, middle) << int(quote);
        EXPECT_GE(inkRows(glyph(0x85)).first, middle);  // the ellipsis sits on the line
        for (const std::uint8_t mid : {0x95, 0x96, 0x97}) {  // bullet and dashes: inside the capital's height
            const auto [top, bottom] = inkRows(glyph(mid));
            EXPECT_GT(top, capTop) << int(mid);
            EXPECT_LT(bottom, baseline) << int(mid);
        }
        const auto [euroTop, euroBottom] = inkRows(glyph(0x80));
        // The euro sign may be one row taller or shorter than the capital: if A spans 9 rows from
        // first to last, 8 to 10 will do.
        EXPECT_LE(euroBottom - euroTop, baseline - capTop + 1);
        EXPECT_GE(euroBottom - euroTop, baseline - capTop - 1);
    }
}

}  // namespace
