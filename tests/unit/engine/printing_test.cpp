/*
 * Prints documents from an editor to a printer that keeps each page as a bitmap, then reads the
 * pixels back to see which cell landed where. PrintJob joins the two and gives access to what the
 * host recorded: caption, warnings and message count. The hooks for a page and for messages run
 * inside print, so a test sets them before that call. Passing true prints the whole text, false
 * the selection. Cells are told apart by the column of their bar, and the geometry helpers assume
 * the default page size.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "testprinter.h"

using platform::Bitmap;
using platform::clBlack;
using platform::clWhite;
using platform::Rect;
using testing_support::bytes;
using testing_support::Editor;
using testing_support::TestPrinter;

namespace {

// A 200 × 200 page at screen resolution: margins 20 left, 10 right, 10 top and bottom, which
// leave room for 5 printed lines of 14 cells.
constexpr int pageSize = 200;
constexpr Rect margin{20, 10, 190, 190};
// The margins leave 170 by 180 pixels: 14 cells of 12 make 168, and 5 lines of 32 make 160, with
// no room for a sixth.
constexpr int linesPerPage = 5, cellsPerLine = 14;
const std::string caption = "doc.txt-KANVELA";
const std::string progress1 = "Printing page 1 - ESC to break";

// An editor printing on a page of the given size, whose host records what printing does with it.
struct PrintJob {
    // The caption is set beforehand so that a test can see whether printing puts it back.
    explicit PrintJob(int width = pageSize, int height = pageSize, int dpi = 96) : printer(width, height, dpi) {
        e.host.useprinter(printer);
        e.host.shown = caption;
    }

    // The references below point into the editor's host, so the editor has to be declared before
    // them.
    Editor e;
    TestPrinter printer;
    std::string& shown = e.host.shown;
    std::vector<std::string>& warnings = e.host.warnings;
    int& messages = e.host.messages;
    std::function<void()>& onMessages = e.host.onMessages;
};

// A document of `n` lines, line k one cell whose image is 1 + k % 11.
std::string numberedLines(int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += bytes({0xA1 + k % 11}) + "\r\n";
    return s;
}

// The atlas draws image i as a bar in column i % 12, so 0xA1 gives 1, 0xAC gives 0 and 0xAF gives
// 3.
int bar(int code) { return (code - 0xA0) % 12; }

// The bar column in the base rows of a printed cell, or -1 when it has none.
int barAt(const Bitmap& page, int cell, int row) {
    // Only rows 10 to 25 of the 32 are searched, which keeps the tone marks in the upper strip
    // from being taken for the base letter. Cell 1 of row 0 is searched from pixel (32, 20).
    const int x = margin.left + cell * 12, y = margin.top + row * 32 + 10;
    for (int c = 0; c < 12; ++c)
        for (int dy = 0; dy < 16; ++dy)
            if (page.pixel(x + c, y + dy) == clBlack) return c;
    return -1;
}

bool inkIn(const Bitmap& page, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (page.pixel(x, y) != clWhite) return true;
    return false;
}

bool blank(const Bitmap& page) { return !inkIn(page, page.bounds()); }

bool inkOutsideMargins(const Bitmap& page) {
    const int w = page.width(), h = page.height();
    // Right and bottom are fixed at 190, so this holds for the 200 by 200 page only. The strips
    // overlap in the corners, which does no harm.
    return inkIn(page, {0, 0, w, margin.top}) || inkIn(page, {0, margin.bottom, w, h}) ||
           inkIn(page, {0, 0, margin.left, h}) || inkIn(page, {margin.right, 0, w, h});
}

}  // namespace

TEST(Printing, EmptyOneLineDocumentGivesOneBlankPageAndLeavesTheDocumentAlone) {
    PrintJob job;
    // Checked before printing too, so that the same check afterwards speaks of printing alone.
    ASSERT_FALSE(job.e.memo.modified());
    job.e.memo.print(true);

    ASSERT_EQ(job.printer.pages.size(), 1u);
    EXPECT_TRUE(blank(job.printer.pages[0].bitmap));
    EXPECT_EQ(job.printer.pages[0].bitmap.bounds(), (Rect{0, 0, pageSize, pageSize}));
    EXPECT_EQ(job.printer.pages[0].scale, 1);
    EXPECT_EQ(job.printer.begun, 1);
    EXPECT_EQ(job.printer.ended, 1);
    EXPECT_EQ(job.printer.newpages, 0);
    EXPECT_EQ(job.printer.titleAtBegin, "");
    EXPECT_FALSE(job.e.memo.modified());
    EXPECT_EQ(job.e.text(), "\r\n");
    EXPECT_FALSE(job.e.memo.printing());
}

TEST(Printing, ScaleAndPageBitmapFollowThePrinterResolutionRoundedHalfToEven) {
    struct Case { int dpi, width, height, scale, bitmapw, bitmaph; };
    const Case cases[] = {
        {96, 200, 200, 1, 200, 200},
        {600, 1251, 1257, 6, 208, 210},    // 6.25; 208.5 and 209.5
        {1200, 2466, 2454, 12, 206, 204},  // 12.5 goes down to the even 12
        {1296, 2800, 2807, 14, 200, 200},  // 13.5 goes up to 14
        {144, 401, 403, 2, 200, 202},      // 1.5 goes up to 2
        {40, 200, 200, 1, 200, 200},       // rounds to 0, taken as 1
    };
    // The scale is dpi / 96 and the bitmap is the page divided by that scale, both with halves
    // going to the even number: at 1200 dpi, 2466 / 12 = 205.5 gives 206 and 2454 / 12 = 204.5
    // gives 204.
    for (const Case& c : cases) {
        PrintJob job(c.width, c.height, c.dpi);
        job.e.memo.print(true);
        ASSERT_EQ(job.printer.pages.size(), 1u) << c.dpi;
        EXPECT_EQ(job.printer.pages[0].scale, c.scale) << c.dpi;
        EXPECT_EQ(job.printer.pages[0].bitmap.width(), c.bitmapw) << c.dpi;
        EXPECT_EQ(job.printer.pages[0].bitmap.height(), c.bitmaph) << c.dpi;
    }
}

TEST(Printing, ALineLongerThanTheMarginsContinuesAtTheLeftMargin) {
    PrintJob job;
    std::string line;
    // Sixteen cells, 0xA1 to 0xB0: the last two, with bars in columns 3 and 4, have to open the
    // second row.
    for (int k = 0; k < cellsPerLine + 2; ++k) line += bytes({0xA1 + k});
    job.e.show(line);
    job.e.memo.print(true);

    ASSERT_EQ(job.printer.pages.size(), 1u);
    const Bitmap& page = job.printer.pages[0].bitmap;
    for (int k = 0; k < cellsPerLine; ++k) EXPECT_EQ(barAt(page, k, 0), bar(0xA1 + k)) << k;
    EXPECT_EQ(barAt(page, 0, 1), bar(0xA1 + cellsPerLine));
    EXPECT_EQ(barAt(page, 1, 1), bar(0xA1 + cellsPerLine + 1));
    EXPECT_EQ(barAt(page, 2, 1), -1);
    EXPECT_FALSE(inkOutsideMargins(page));
}

TEST(Printing, PagesHoldFiveLinesAndALastLineOnTheLastPositionAddsABlankPage) {
    struct Case { int lines, pages; };
    // The page count is lines / 5 + 1, since a page is turned as soon as its fifth line is filled.
    // The line end after the last line starts no further line, or four lines would already give
    // two pages.
    for (const Case c : {Case{4, 1}, Case{5, 2}, Case{6, 2}, Case{10, 3}, Case{11, 3}}) {
        PrintJob job;
        job.e.show(numberedLines(c.lines));
        job.e.memo.print(true);
        const auto& pages = job.printer.pages;
        ASSERT_EQ(int(pages.size()), c.pages) << c.lines;
        EXPECT_EQ(job.printer.newpages, c.pages - 1) << c.lines;
        for (int k = 0; k < c.lines; ++k)
            EXPECT_EQ(barAt(pages[std::size_t(k / linesPerPage)].bitmap, 0, k % linesPerPage), 1 + k % 11)
                << c.lines << " lines, line " << k;
        if (c.lines % linesPerPage == 0) {
            EXPECT_TRUE(blank(pages.back().bitmap)) << c.lines;
        }
        for (const auto& p : pages) EXPECT_FALSE(inkOutsideMargins(p.bitmap)) << c.lines;
    }
}

TEST(Printing, PartOfOneLinePrintsAtTheLeftMargin) {
    PrintJob job;
    job.e.show(bytes({0xA1, 0xA2, 0xA3, 0xD4, 0xA4, 0xA5, 0xA6}) + "\r\nnext");
    job.e.memo.marksaved();
    // Columns count cells, not bytes: the mark 0xD4 shares cell 2 with 0xA3, so columns 2 to 4
    // take in 0xA3, its mark and 0xA4.
    job.e.select(0, 2, 0, 4);
    job.e.memo.print(false);

    ASSERT_EQ(job.printer.pages.size(), 1u);
    const Bitmap& page = job.printer.pages[0].bitmap;
    EXPECT_EQ(barAt(page, 0, 0), bar(0xA3));
    EXPECT_EQ(barAt(page, 1, 0), bar(0xA4));
    EXPECT_EQ(barAt(page, 2, 0), -1);
    EXPECT_FALSE(inkIn(page, {margin.left, margin.top + 32, margin.right, margin.bottom}));
    EXPECT_FALSE(job.e.memo.modified());
}

TEST(Printing, NothingToPrintBeginsNoJob) {
    PrintJob job;
    job.e.show("text");
    job.e.memo.print(false);  // no selection
    job.e.select(0, 1, 0, 1);
    job.e.memo.print(false);  // an empty one
    // This leaves no line at all, unlike the single empty line of a new editor, which does print a
    // blank page.
    job.e.memo.lines.clear();
    job.e.memo.print(true);  // no text at all
    EXPECT_EQ(job.printer.begun, 0);
    EXPECT_EQ(job.shown, caption);
}

TEST(Printing, CellsLookAsOnTheScreen) {
    PrintJob job;
    // Marks at three levels, a lower vowel, Latin text through the window's font, a Tab, a star.
    const std::string cells = bytes({0xA1, 0xD4, 0xE8, 0xA2, 0xD8, 0xE9, 'A', 0xD1, 0x09, '*', 0x20, 0xEA});
    job.e.show("\r\n" + cells);  // on the second line, away from the cursor
    job.e.memo.print(true);

    ASSERT_EQ(job.printer.pages.size(), 1u);
    const Bitmap& page = job.printer.pages[0].bitmap;
    // The twelve bytes make six cells, because the marks stand in the cell of the character before
    // them.
    const int width = 6 * 12;
    // Without this check two blank areas would pass as equal.
    EXPECT_TRUE(inkIn(page, {margin.left, margin.top + 32, margin.left + width, margin.top + 64}));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(page.pixel(margin.left + x, margin.top + 32 + y), job.e.px(x, 32 + y)) << x << "," << y;
}

TEST(Printing, CaptionShowsThePageBeingSentAndReturnsAfterwards) {
    PrintJob job;
    job.e.show(numberedLines(6));
    std::vector<std::string> whileSent;
    // Runs while print is still at work, the only time the progress text can be seen; afterwards
    // the caption is back.
    job.printer.onPage = [&] { whileSent.push_back(job.shown); };
    job.e.memo.print(true);

    EXPECT_EQ(whileSent, (std::vector<std::string>{progress1, "Printing page 2 - ESC to break"}));
    EXPECT_EQ(job.shown, caption);
}

TEST(Printing, EscapeInTheMiddleStopsTheJobBeforeTheNextLine) {
    PrintJob job;
    job.e.show(numberedLines(20));
    job.onMessages = [&] {
        EXPECT_TRUE(job.e.memo.printing());
        // The seventh text line is on the second page, so the first has been handed over by then
        // and the second is still being filled.
        if (job.messages == 7) {
            std::uint16_t key = platform::VK_ESCAPE;
            job.e.memo.keydown(key, 0);
        }
    };
    job.e.memo.print(true);

    EXPECT_EQ(job.messages, 7);          // once per text line, none after the abort
    EXPECT_EQ(job.printer.aborted, 1);
    EXPECT_EQ(job.printer.ended, 0);     // an aborted job is not ended as well
    EXPECT_EQ(job.printer.pages.size(), 1u);  // page 2 is never handed over
    EXPECT_EQ(job.shown, caption);
    EXPECT_FALSE(job.e.memo.printing());
}

TEST(Printing, PaperTooSmallWarnsAndPrintsNothing) {
    struct Case { int width, height, pages; };
    // The margins shrink with the page; fixed ones of 10 would leave 15 rows of 35, too few for a
    // line. In the last case the four letters of "text" take four of the page's five lines, so no
    // second page follows.
    const Case cases[] = {
        {200, 30, 0},  // 28 rows between the margins, a line needs 32
        {200, 35, 2},  // 33: one line a page, so the line fills its page
        {12, 200, 0},  // 11 columns, a cell needs 12
        {14, 200, 1},  // 13: one cell a line
    };
    for (const Case& c : cases) {
        PrintJob job(c.width, c.height);
        job.e.show("text");
        job.e.memo.print(true);
        const bool fits = c.pages > 0;
        EXPECT_EQ(job.warnings, fits ? std::vector<std::string>{} : std::vector<std::string>{"Paper too small. No printing"})
            << c.width << "x" << c.height;
        EXPECT_EQ(int(job.printer.pages.size()), c.pages) << c.width << "x" << c.height;
        // The warning comes after the job has begun, so even a job without pages must be ended.
        EXPECT_EQ(job.printer.begun, 1);
        EXPECT_EQ(job.printer.ended, 1);
        EXPECT_EQ(job.shown, caption);
    }
}

TEST(Printing, ASecondRunIsRefusedAndEditsMadeMeanwhileDoNotReachThePrintout) {
    PrintJob job;
    job.e.show(numberedLines(3));
    job.onMessages = [&] {
        if (job.messages != 1) return;
        job.e.memo.print(true);
        job.e.memo.lines.set(1, bytes({0xAB}));
    };
    job.e.memo.print(true);

    EXPECT_EQ(job.printer.begun, 1);
    ASSERT_EQ(job.printer.pages.size(), 1u);
    // Column 2 is the bar of the old 0xA2; the new 0xAB would show in column 11.
    EXPECT_EQ(barAt(job.printer.pages[0].bitmap, 0, 1), 2);
    EXPECT_EQ(job.e.memo.lines[1], bytes({0xAB}));
}
