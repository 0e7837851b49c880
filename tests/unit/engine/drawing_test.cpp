#include <gtest/gtest.h>

#include "fixture.h"

using platform::clBlack;
using platform::clWhite;
using platform::clYellow;
using testing_support::bytes;
using testing_support::Editor;

namespace {

// The bar columns of images at the three mark strips and the base of the first cell.
struct Stack { int top, upper, base, lower; };

Stack stackOf(const Editor& e, int cellx = 0) {
    const int s = e.memo.scale;
    return {e.barIn(cellx, 0, 5 * s), e.barIn(cellx, 5 * s, 10 * s), e.barIn(cellx, 10 * s, 26 * s),
            e.barIn(cellx, 27 * s, 32 * s)};
}

int bar(int code) { return (code - 0xA0) % 12; }

}  // namespace

TEST(Drawing, MarksStackAtTheirLevels) {
    const int K = 0xA1, I = 0xD4, U = 0xD8, EK = 0xE8, THO = 0xE9, TRI = 0xEA, TAIKHU = 0xE7;
    struct Case { const char* what; std::string cell; Stack expect; };
    const Case cases[] = {
        {"upper vowel + tone", bytes({K, I, EK}), {bar(EK), bar(I), bar(K), -1}},
        {"tone alone", bytes({K, EK}), {-1, bar(EK), bar(K), -1}},
        {"lower vowel + tone", bytes({K, U, EK}), {-1, bar(EK), bar(K), bar(U)}},
        {"two tones", bytes({K, EK, THO}), {bar(THO), bar(EK), bar(K), -1}},
        {"maitaikhu + tone", bytes({K, TAIKHU, EK}), {bar(EK), bar(TAIKHU), bar(K), -1}},
    };
    for (const Case& c : cases) {
        Editor e;
        e.show(c.cell);
        const Stack s = stackOf(e);
        EXPECT_EQ((std::array{s.top, s.upper, s.base, s.lower}),
                  (std::array{c.expect.top, c.expect.upper, c.expect.base, c.expect.lower}))
            << c.what;
    }
    // A third tone goes back to the upper level, in place of the first.
    Editor e;
    e.show(bytes({K, EK, THO, TRI}));
    EXPECT_EQ(stackOf(e).upper, bar(TRI));
    EXPECT_EQ(e.px(bar(EK), 6), clWhite);
    EXPECT_EQ(stackOf(e).top, bar(THO));
}

TEST(Drawing, SpaceAndStarComeFromTheAtlasOtherBytesFromTheFont) {
    Editor e;
    e.show(bytes({0x20, 0xE8, 0x2A, 0x41, 0x09}));
    EXPECT_EQ(stackOf(e, 0).upper, bar(0xE8));  // a mark on a blank cell
    EXPECT_EQ(stackOf(e, 0).base, -1);
    EXPECT_EQ(stackOf(e, 12).base, bar(0xFC));  // the star image
    EXPECT_EQ(e.px(24 + 1, 10), clBlack);        // 'A' through the font at latinx 1
    EXPECT_EQ(e.px(36 + 1, 10), clBlack);        // Tab drawn as a font character too
}

TEST(Drawing, MarksAfterAFontCharacterStayOnItsCell) {
    Editor e;
    e.show(bytes({0x41, 0xD4, 0xE8, 0xA1}));
    EXPECT_EQ(stackOf(e, 0).upper, bar(0xD4));
    EXPECT_EQ(stackOf(e, 0).top, bar(0xE8));
    EXPECT_EQ(stackOf(e, 12).base, bar(0xA1));  // the next cell is where the cell rule puts it
}

TEST(Drawing, LargeSizeDoublesAndTheLowerVowelFillsTenRows) {
    Editor e(600, 400, 2);
    e.show(bytes({0xA1, 0xD8}));
    const int col = bar(0xA1) * 2;
    for (int y = 20; y < 52; ++y) EXPECT_EQ(e.px(col, y), clBlack) << y;
    EXPECT_EQ(e.px(col + 1, 20), clBlack);
    EXPECT_EQ(e.px(col + 2, 20), clWhite);
    const int lcol = bar(0xD8) * 2;
    for (int y = 54; y < 64; ++y) EXPECT_EQ(e.px(lcol, y), clBlack) << y;
}

TEST(Drawing, LowerVowelSqueezeKeepsItsInk) {
    // A lower vowel with ink only in its last source row: squeezed into five rows it still shows.
    Editor e;
    std::vector<thai::GlyphImage> images(thai::glyphCount);
    images[0xD8 - 0xA0].rows[15] = 0x800;
    images[0xD9 - 0xA0].rows[10] = 0x001;
    const thai::GlyphAtlas thin = thai::GlyphAtlas::fromImages(std::move(images));
    e.memo.atlas = &thin;
    e.show(bytes({0xA1, 0xD8, 0xA1, 0xD9}));
    EXPECT_EQ(e.px(0, 31), clBlack);
    EXPECT_EQ(e.px(12 + 11, 27), clBlack);
}

TEST(Drawing, SelectedCellsAreYellowWithBlackInk) {
    Editor e;
    e.memo.lines.setText(bytes({0xA1, 0x41, 0xA1}));
    e.select(0, 0, 0, 2);
    e.win.Invalidate();
    e.win.paintPending();
    EXPECT_EQ(e.px(bar(0xA1), 12), clBlack);
    EXPECT_EQ(e.px(bar(0xA1) + 1, 12), clYellow);
    EXPECT_EQ(e.px(12 + 1, 10), clBlack);   // Latin ink
    EXPECT_EQ(e.px(12 + 5, 12), clYellow);  // Latin background
    EXPECT_EQ(e.px(24 + bar(0xA1) + 1, 12), clWhite);  // the cell after the selection
}

TEST(Drawing, MarkspanLaysTheColourWithoutRedrawing) {
    Editor e;
    e.show(bytes({0xA1, 0xA1, 0xA1}) + "\r\n" + bytes({0xA1, 0xA1}));
    e.memo.markspan(0, 1, 1, 1);
    EXPECT_EQ(e.px(2, 12), clWhite);            // before the span
    EXPECT_EQ(e.px(12 + bar(0xA1), 12), clBlack);
    EXPECT_EQ(e.px(12 + 2, 12), clYellow);
    EXPECT_EQ(e.px(600 - 1, 12), clYellow);     // the rest of the first row
    EXPECT_EQ(e.px(2, 32 + 12), clYellow);      // the second row up to its column 1
    EXPECT_EQ(e.px(12 + 2, 32 + 12), clWhite);
    e.memo.markspan(0, 1, 1, 1);                // twice changes nothing
    EXPECT_EQ(e.px(12 + 2, 12), clYellow);
}

TEST(Drawing, CursorUnderlineAndItsErasure) {
    Editor e;
    for (int x = 0; x < 12; ++x) EXPECT_EQ(e.px(x, 26), x <= 10 ? clBlack : clWhite) << x;
    EXPECT_EQ(e.px(0, 25), clWhite);
    EXPECT_EQ(e.px(0, 27), clWhite);

    // Erased in yellow when the moving end lies before the anchor, else in white.
    for (bool backwards : {true, false}) {
        Editor s;
        // From the end of the text back to (0, 0), or from (0, 0) on with the cursor back there.
        if (backwards) {
            s.select(1, 0, 0, 0);
        } else {
            s.select(0, 0, 1, 0);
            s.memo.gotopos(0, 0);
        }
        s.memo.hidecursor();
        EXPECT_EQ(s.px(3, 26), backwards ? clYellow : clWhite);
        EXPECT_EQ(s.win.canvas().penColor, clBlack);
    }
}

TEST(Drawing, PaintEndingOnALineBoundaryAlsoPaintsTheRowBelow) {
    Editor e;
    e.memo.lines.setText("\r\n" + bytes({0xA1}));
    e.win.damage({0, 0, 12, 32});
    e.win.paintPending();
    EXPECT_EQ(e.px(bar(0xA1), 32 + 12), clBlack);
}

TEST(Drawing, ThumbReleasedBetweenLinesRepaintsFromAWholeLine) {
    Editor e;
    std::string text;
    for (int i = 0; i < 40; ++i) text += bytes({0xA1 + i % 40}) + "\r\n";
    e.show(text);
    e.win.vertScrollBar().thumbReleased(3 * 32 + 17);
    e.win.paintPending();  // finds the odd position, moves it back, asks for the whole window
    EXPECT_EQ(e.memo.topline, 3);
    EXPECT_EQ(e.win.vertScrollBar().position(), 96);
    EXPECT_EQ(e.win.damaged(), e.win.surface().bounds());
    e.win.paintPending();
    EXPECT_EQ(e.barIn(0, 10, 26), bar(0xA1 + 3));
    EXPECT_EQ(e.memo.curline, 0);  // scrolling leaves the cursor in the text
}

TEST(Drawing, AFontCharacterWiderThanItsCellIsCoveredByTheCellsAfterIt) {
    // All ink, 30 pixels wide from column 1 of its cell: it reaches two cells on.
    class WideFont : public platform::FontRasterizer {
    public:
        platform::GlyphMask render(const platform::Font& font, std::uint8_t) override {
            return {30, font.height, std::vector<std::uint8_t>(std::size_t(30 * font.height), 1)};
        }
    } wide;
    const int A = 0x41, K = 0xA1;
    struct Case { const char* what; std::string text; int selfrom, selto; platform::Color after; };
    const Case cases[] = {
        {"glyphs after it", bytes({A, K, K}), 0, 0, clWhite},
        {"blank cells after it", bytes({A}), 0, 0, clWhite},
        {"it selected, the glyphs after it not", bytes({A, K, K}), 0, 1, clWhite},
        {"the glyphs after it selected", bytes({A, K, K}), 1, 3, clYellow},
        {"it and the glyphs after it selected", bytes({A, K, K}), 0, 3, clYellow},
    };
    for (const Case& c : cases) {
        Editor e;
        e.win.canvas().rasterizer = &wide;
        e.memo.lines.setText(c.text);
        if (c.selto > c.selfrom) e.select(0, c.selfrom, 0, c.selto);
        e.win.Invalidate();
        e.win.paintPending();
        EXPECT_EQ(e.px(5, 12), clBlack) << c.what;
        EXPECT_EQ(e.px(12 + 5, 12), c.after) << c.what;
        EXPECT_EQ(e.px(24 + 6, 12), c.after) << c.what;
    }
}
