#include <QFontInfo>

#include <gtest/gtest.h>

#include <numeric>

#include "qt/fontrasterizer.h"

namespace {

int inkCount(const platform::GlyphMask& mask) { return std::accumulate(mask.ink.begin(), mask.ink.end(), 0); }

TEST(FontRasterizer, DrawsBothWindowFontsInTheirCellWithoutSmoothing) {
    qtplatform::FontRasterizer rasterizer;
    const platform::Font fixedsys{"Fixedsys", false, 16};
    const platform::Font courier{"Courier new", true, 16};
    EXPECT_TRUE(QFontInfo(rasterizer.face(fixedsys)).fixedPitch());
    EXPECT_EQ(QFontInfo(rasterizer.face(courier)).family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(QFontInfo(rasterizer.face(courier)).bold());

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

}  // namespace
