#include "thai/atlas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using thai::GlyphAtlas;
using thai::GlyphImage;
using thai::glyphHeight;
using thai::glyphWidth;

const GlyphAtlas& atlas() {
    static const GlyphAtlas built = GlyphAtlas::builtin();
    return built;
}

const GlyphImage& glyph(int code) { return atlas().image(code - 0xA0); }

// The rows of a glyph that hold ink, as a bit set (bit y for row y).
unsigned inkRows(const GlyphImage& g) {
    unsigned rows = 0;
    for (int y = 0; y < glyphHeight; ++y)
        if (g.rows[std::size_t(y)]) rows |= 1u << y;
    return rows;
}

unsigned rowSpan(int first, int last) { return ((1u << (last + 1)) - 1) & ~((1u << first) - 1); }

bool isBlankCode(int code) {
    return code == 0xA0 || (code >= 0xDB && code <= 0xDE) || code == 0xED || code == 0xEE || code == 0xFA;
}

TEST(GlyphAtlas, HoldsNinetySixImages) { EXPECT_EQ(atlas().count(), 96); }

TEST(GlyphAtlas, UpperMarksLieInTheRowsThatAreDrawn) {
    for (int code : {0xD1, 0xD4, 0xD5, 0xD6, 0xD7, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC}) {
        const unsigned rows = inkRows(glyph(code));
        EXPECT_NE(rows, 0u) << std::hex << code;
        EXPECT_EQ(rows & ~rowSpan(0, 4), 0u) << std::hex << code << ": ink outside rows 0..4";
        // Row 4 stays clear so that a mark never touches an ascender reaching row 0 below it.
        EXPECT_EQ(rows & rowSpan(4, 4), 0u) << std::hex << code << ": ink in row 4";
    }
}

// The strokes that stand two rows high from row 0 with paper either side of them in row 1: what
// tells the vowels that share one arc apart.
int ticksFromTheTop(const GlyphImage& g) {
    int ticks = 0;
    for (int x = 1; x + 1 < glyphWidth; ++x)
        if (g.ink(x, 0) && g.ink(x, 1) && !g.ink(x - 1, 1) && !g.ink(x + 1, 1)) ++ticks;
    return ticks;
}

TEST(GlyphAtlas, VowelsOnTheArcAreToldApartByTicksTwoRowsHigh) {
    // A tick of one row, or one that runs into the arc, is lost at the small size.
    const struct {
        int code;
        int ticks;
    } cases[] = {{0xD4, 0}, {0xD5, 1}, {0xD7, 2}};
    for (const auto& c : cases) EXPECT_EQ(ticksFromTheTop(glyph(c.code)), c.ticks) << std::hex << c.code;
}

// The sizes of the areas of paper that no path of paper joins to the edge of the cell.
std::vector<int> holeSizes(const GlyphImage& g) {
    std::vector<bool> seen(glyphWidth * glyphHeight);
    // The number of paper pixels reached from (x0, y0) that were not reached before.
    auto fill = [&](int x0, int y0) {
        int size = 0;
        std::vector<std::pair<int, int>> todo{{x0, y0}};
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            if (x < 0 || y < 0 || x >= glyphWidth || y >= glyphHeight || g.ink(x, y) || seen[y * glyphWidth + x])
                continue;
            seen[y * glyphWidth + x] = true;
            ++size;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        return size;
    };
    for (int y = 0; y < glyphHeight; ++y)
        for (int x = 0; x < glyphWidth; ++x)
            if (x == 0 || y == 0 || x == glyphWidth - 1 || y == glyphHeight - 1) fill(x, y);
    std::vector<int> sizes;
    for (int y = 0; y < glyphHeight; ++y)
        for (int x = 0; x < glyphWidth; ++x)
            if (const int size = fill(x, y)) sizes.push_back(size);
    return sizes;
}

TEST(GlyphAtlas, LoChulasKnotKeepsItsHoleAtTheSmallSize) {
    // A hole of one pixel closes up when seen at scale 1, and the knot reads as a blot (as fo fan).
    EXPECT_THAT(holeSizes(glyph(0xCC)), testing::ElementsAre(testing::Ge(2)));
    EXPECT_THAT(holeSizes(glyph(0xBF)), testing::IsEmpty());
}

TEST(GlyphAtlas, LowerVowelsLieInRowsTenToThirteen) {
    for (int code : {0xD8, 0xD9}) {
        const unsigned rows = inkRows(glyph(code));
        EXPECT_NE(rows, 0u) << std::hex << code;
        EXPECT_EQ(rows & ~rowSpan(10, 13), 0u) << std::hex << code;
    }
}

TEST(GlyphAtlas, BlankCodesAreBlankAndEveryAssignedCharacterHasInk) {
    for (int code = 0xA0; code <= 0xFB; ++code) {
        if (isBlankCode(code))
            EXPECT_EQ(inkRows(glyph(code)), 0u) << std::hex << code << " should be blank";
        else
            EXPECT_NE(inkRows(glyph(code)), 0u) << std::hex << code << " has no ink";
    }
}

TEST(GlyphAtlas, StarIsAtFC) {
    const GlyphImage& star = glyph(0xFC);
    EXPECT_NE(inkRows(star), 0u);
    // A star reads the same mirrored.
    for (int y = 0; y < glyphHeight; ++y)
        for (int x = 0; x < glyphWidth; ++x)
            EXPECT_EQ(star.ink(x, y), star.ink(glyphWidth - 1 - x, y)) << x << "," << y;
}

TEST(GlyphAtlas, PinthuIsADotInRowsTwelveAndThirteen) {
    EXPECT_EQ(inkRows(glyph(0xDA)), rowSpan(12, 13));
}

TEST(GlyphAtlas, NoGlyphReachesTheCellEdges) {
    // Cells stand side by side: ink in the outer columns would touch the neighbour's.
    for (int i = 0; i < atlas().count(); ++i)
        for (int y = 0; y < glyphHeight; ++y) {
            EXPECT_FALSE(atlas().image(i).ink(0, y)) << std::hex << 0xA0 + i << " row " << std::dec << y;
            EXPECT_FALSE(atlas().image(i).ink(glyphWidth - 1, y)) << std::hex << 0xA0 + i << " row " << std::dec << y;
        }
}

// A strip as a BMP file, built here so that its faults can be chosen.
struct Strip {
    bool topDown = false;
    bool whiteFirst = false;                  // palette order
    std::function<bool(int x, int y)> inkAt;  // over the whole 576 × 16 strip

    // The strip holding the built-in images from `first` on.
    static std::function<bool(int, int)> builtinCells(int first) {
        return [first](int x, int y) { return atlas().image(first + x / glyphWidth).ink(x % glyphWidth, y); };
    }

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out{'B', 'M'};
        auto put = [&](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
        };
        const int stride = 72;
        put(62 + stride * 16, 4);  // file size
        put(0, 4);
        put(62, 4);  // pixel data offset
        put(40, 4);  // info header size
        put(576, 4);
        put(std::uint32_t(topDown ? -16 : 16), 4);
        put(1, 2);  // planes
        put(1, 2);  // bits per pixel
        put(0, 4);  // no compression
        put(stride * 16, 4);
        put(0, 4);
        put(0, 4);
        put(2, 4);  // palette entries
        put(0, 4);
        put(whiteFirst ? 0xFFFFFF : 0, 4);
        put(whiteFirst ? 0 : 0xFFFFFF, 4);
        for (int r = 0; r < 16; ++r) {
            const int y = topDown ? r : 15 - r;
            for (int byte = 0; byte < stride; ++byte) {
                std::uint8_t bits = 0;
                for (int b = 0; b < 8; ++b)
                    // A set bit is palette entry 1: white, unless white comes first.
                    if (inkAt(byte * 8 + b, y) == whiteFirst) bits |= std::uint8_t(0x80 >> b);
                out.push_back(bits);
            }
        }
        return out;
    }
};

void expectSameAtlas(const GlyphAtlas& a, const GlyphAtlas& b) {
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) EXPECT_EQ(a.image(i).rows, b.image(i).rows) << "image " << i;
}

TEST(GlyphAtlasLoader, ReadsEitherRowOrderAndEitherPaletteOrder) {
    for (bool topDown : {false, true})
        for (bool whiteFirst : {false, true}) {
            SCOPED_TRACE(std::string(topDown ? "top-down" : "bottom-up") + (whiteFirst ? ", white first" : ""));
            const auto s1 = Strip{topDown, whiteFirst, Strip::builtinCells(0)}.bytes();
            const auto s2 = Strip{topDown, whiteFirst, Strip::builtinCells(48)}.bytes();
            expectSameAtlas(GlyphAtlas::fromStrips(s1, s2), atlas());
        }
}

TEST(GlyphAtlasLoader, CutsTheStripsIntoCellsFromTheTopLeft) {
    // One pixel: strip 1 at (13, 1) is image 1 at (1, 1); strip 2 at (575, 15) is image 95 at (11, 15).
    const auto s1 = Strip{false, false, [](int x, int y) { return x == 13 && y == 1; }}.bytes();
    const auto s2 = Strip{true, false, [](int x, int y) { return x == 575 && y == 15; }}.bytes();
    const GlyphAtlas a = GlyphAtlas::fromStrips(s1, s2);
    ASSERT_EQ(a.count(), 96);
    for (int i = 0; i < 96; ++i)
        for (int y = 0; y < glyphHeight; ++y)
            for (int x = 0; x < glyphWidth; ++x)
                EXPECT_EQ(a.image(i).ink(x, y), (i == 1 && x == 1 && y == 1) || (i == 95 && x == 11 && y == 15))
                    << "image " << i << " at " << x << "," << y;
}

void setU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

TEST(GlyphAtlasLoader, NamesTheStripAndTheFault) {
    struct Case {
        const char* fault;
        int strip;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"wrong width", 1, [](auto& b) { setU32(b, 18, 575); }, "width is 575"},
        {"wrong height", 2, [](auto& b) { setU32(b, 22, 32); }, "height is 32"},
        {"wrong depth", 2, [](auto& b) { b[28] = 4; }, "depth is 4"},
        {"truncated pixel data", 1, [](auto& b) { b.pop_back(); }, "truncated pixel data"},
        {"truncated header", 2, [](auto& b) { b.resize(20); }, "truncated"},
        {"not a BMP", 1, [](auto& b) { b[0] = 'X'; }, "not a BMP"},
        {"coloured palette", 2, [](auto& b) { setU32(b, 54, 0x0000FF); }, "neither black nor white"},
        {"two blacks", 1, [](auto& b) { setU32(b, 58, 0); }, "one black and one white"},
        {"compressed", 1, [](auto& b) { setU32(b, 30, 1); }, "compressed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        auto s1 = Strip{false, false, Strip::builtinCells(0)}.bytes();
        auto s2 = Strip{false, false, Strip::builtinCells(48)}.bytes();
        c.spoil(c.strip == 1 ? s1 : s2);
        try {
            GlyphAtlas::fromStrips(s1, s2);
            ADD_FAILURE() << "no error";
        } catch (const thai::AtlasError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("glyph strip " + std::to_string(c.strip) + ": "));
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
        }
    }
}

}  // namespace
