#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixture.h"

using engine::FindOptions;
using engine::Found;
using testing_support::bytes;
using testing_support::Editor;

namespace {

// Thai bytes: KO KAI, KHO KHAI, SARA AA, MAI EK (a tone mark), SARA I (an upper vowel).
const std::string ko = "\xA1", kho = "\xA2", aa = "\xD2", ek = "\xE8", sarai = "\xD4";

constexpr FindOptions blind{}, matchcase{.matchcase = true};

// Selected cells: the line and the columns of the anchor and the moving end.
struct Cells {
    int line, anchor, end;
    bool operator==(const Cells&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Cells& c) { return out << c.line << ':' << c.anchor << '-' << c.end; }

std::optional<Cells> selected(const Editor& e) {
    if (!e.memo.hassel) return std::nullopt;
    EXPECT_EQ(e.memo.selanchorline, e.memo.selendline);
    EXPECT_EQ(e.memo.curline, e.memo.selendline);
    EXPECT_EQ(e.memo.curcol, e.memo.selendcol) << "the cursor stands after the hit";
    return Cells{e.memo.selanchorline, e.memo.selanchorcol, e.memo.selendcol};
}

struct Place {
    int line, column;
};

// Where a find starts: a selection of one line's cells, or the cursor alone.
struct From {
    Place at;
    std::optional<int> selectedTo = std::nullopt;  // the column the selection runs to on that line
};

void startAt(Editor& e, const From& from) {
    if (from.selectedTo)
        e.select(from.at.line, from.at.column, from.at.line, *from.selectedTo);
    else
        e.memo.gotopos(from.at.line, from.at.column);
}

}  // namespace

// Find next and find previous, from the cursor or from a selection: which cells they select and
// whether they went on from the other end of the text.
TEST(FindReplace, FindNextAndPreviousSelectTheOccurrenceAfterOrBeforeAndWrapAround) {
    struct Case {
        const char* what;
        std::string text, needle;
        FindOptions options;
        From from;
        bool backwards;
        Found found;
        Cells hit;
    };
    const Case cases[] = {
        {"next from the cursor", "xab ab", "ab", blind, {{0, 0}}, false, Found::found, {0, 1, 3}},
        {"next after a selected one", "xab ab", "ab", blind, {{0, 1}, 3}, false, Found::found, {0, 4, 6}},
        {"next on a later line", "ab\r\nx\r\nyab", "ab", blind, {{0, 0}, 2}, false, Found::found, {2, 1, 3}},
        {"next past the end goes on from the start", "ab ab\r\nx", "ab", blind, {{0, 3}, 5}, false, Found::wrapped, {0, 0, 2}},
        {"next from below the text wraps", "ab", "ab", blind, {{5, 3}}, false, Found::wrapped, {0, 0, 2}},
        {"the only one, selected, is found again", "x ab", "ab", blind, {{0, 2}, 4}, false, Found::wrapped, {0, 2, 4}},
        {"next in the text's last bytes", "x\r\nyyab", "ab", blind, {{0, 0}}, false, Found::found, {1, 2, 4}},
        {"an overlapping one after a hit is skipped", "aaa", "aa", blind, {{0, 0}, 2}, false, Found::wrapped, {0, 0, 2}},
        {"next from a cursor past the line's end", "ab\r\nab", "ab", blind, {{0, 9}}, false, Found::found, {1, 0, 2}},
        {"previous from the cursor", "ab ab x", "ab", blind, {{0, 6}}, true, Found::found, {0, 3, 5}},
        {"previous before a selected one", "ab ab ab", "ab", blind, {{0, 3}, 5}, true, Found::found, {0, 0, 2}},
        {"previous ends before the selection", "aaaa", "aa", blind, {{0, 2}, 4}, true, Found::found, {0, 0, 2}},
        {"previous on an earlier line", "ab\r\nx\r\ny", "ab", blind, {{2, 1}}, true, Found::found, {0, 0, 2}},
        {"previous past the start goes on from the end", "x ab\r\nab y", "ab", blind, {{0, 2}, 4}, true, Found::wrapped, {1, 0, 2}},
        {"previous from the start wraps to the last", "ab ab", "ab", blind, {{0, 0}}, true, Found::wrapped, {0, 3, 5}},
        {"case ignored for Latin letters", "x AbC", "aBc", blind, {{0, 0}}, false, Found::found, {0, 2, 5}},
        {"case ignored backwards", "AbC x", "aBc", blind, {{0, 5}}, true, Found::found, {0, 0, 3}},
        {"match case skips the other case", "ABC abc", "abc", matchcase, {{0, 0}}, false, Found::found, {0, 4, 7}},
        {"a base letter matches it carrying marks", "x" + ko + ek + aa, ko, blind, {{0, 0}}, false, Found::found, {0, 1, 2}},
        {"a needle with marks", ko + aa + " " + ko + ek + aa, ko + ek, blind, {{0, 0}}, false, Found::found, {0, 3, 4}},
        {"a word with an upper vowel and a tone", "x " + kho + sarai + ek + aa, kho + sarai + ek + aa, blind, {{0, 0}}, false, Found::found, {0, 2, 4}},
    };
    for (const Case& c : cases) {
        Editor e;
        e.show(c.text);
        startAt(e, c.from);
        const Found found = c.backwards ? e.memo.findprev(c.needle, c.options) : e.memo.findnext(c.needle, c.options);
        EXPECT_EQ(found, c.found) << c.what;
        EXPECT_EQ(selected(e), c.hit) << c.what;
        EXPECT_EQ(e.text(), e.memo.lines.text()) << c.what;
    }
}

// Nothing found, or nothing to look for: the selection, the cursor and the text stay.
TEST(FindReplace, AFindWithoutAHitChangesNothing) {
    struct Case {
        const char* what;
        std::string needle;
        FindOptions options;
    };
    const Case cases[] = {
        {"not in the text", "zz", blind},
        {"only in the other case", "AB", matchcase},
        {"Thai bytes have no case", "\xC1", blind},      // the text has 0xE1, which differs by the case bit
        {"nor have signs", "@", blind},                  // the text has '`'
        {"empty", "", blind},
        {"across a line end", "b\r\na", blind},
        {"with a NUL", std::string("a\0", 2), blind},
    };
    for (const Case& c : cases)
        for (const bool backwards : {false, true}) {
            Editor e;
            e.show("ab `\xE1\r\nab");
            e.select(0, 1, 0, 3);
            const engine::CursorPlace before{e.memo.curline, e.memo.curcol, true, 0, 1, 0, 3, 1, 3};
            const Found found = backwards ? e.memo.findprev(c.needle, c.options) : e.memo.findnext(c.needle, c.options);
            EXPECT_EQ(found, Found::none) << c.what;
            const engine::CursorPlace now{e.memo.curline, e.memo.curcol, e.memo.hassel, e.memo.selanchorline,
                                          e.memo.selanchorcol, e.memo.selendline, e.memo.selendcol,
                                          e.memo.selanchorpos, e.memo.selendpos};
            EXPECT_TRUE(now == before) << c.what;
        }
}

// A hit below the window is scrolled into view, as the search of the selected text does.
TEST(FindReplace, AHitIsScrolledIntoView) {
    Editor e;
    std::string text;
    for (int i = 0; i < 200; ++i) text += i == 150 ? "  needle\r\n" : "line\r\n";
    e.show(text);
    ASSERT_LT(e.memo.pagelines, 150);
    EXPECT_EQ(e.memo.findnext("NEEDLE", blind), Found::found);
    EXPECT_EQ(selected(e), (Cells{150, 2, 8}));
    EXPECT_LE(e.memo.topline, 150);
    EXPECT_GE(e.memo.topline + e.memo.pagelines, 150);
    EXPECT_EQ(e.memo.findprev("line", blind), Found::found);
    EXPECT_EQ(selected(e), (Cells{149, 0, 4}));
}

// Replace All: every occurrence, or those in the selection, left to right and without overlap.
TEST(FindReplace, ReplaceAllReplacesEveryOccurrenceOnce) {
    struct Case {
        const char* what;
        std::string text, needle, replacement;
        FindOptions options;
        std::string after;  // the whole text after it
        int count;
        std::optional<Cells> selection = std::nullopt;  // selected first, on one line
    };
    const FindOptions insel{.insel = true};
    const Case cases[] = {
        {"on every line, at each line end", "ab\r\nxab\r\nab", "ab", "Z", blind, "Z\r\nxZ\r\nZ\r\n", 3},
        {"at the text's start and its end", "ab ab", "ab", "cd", blind, "cd cd\r\n", 2},
        {"overlapping ones count once", "aaa\r\naaaa", "aa", "b", blind, "ba\r\nbb\r\n", 3},
        {"a replacement that holds the needle", "a a", "a", "aa", blind, "aa aa\r\n", 2},
        {"an empty replacement", "a-b-c", "-", "", blind, "abc\r\n", 2},
        {"a longer one", "x.y", ".", "...", blind, "x...y\r\n", 1},
        {"case ignored", "Ab aB ab", "ab", "c", blind, "c c c\r\n", 3},
        {"match case", "Ab aB ab", "ab", "c", matchcase, "Ab aB c\r\n", 1},
        {"a needle with marks", ko + ek + aa + ko + ko + ek, ko + ek, kho, blind, kho + aa + ko + kho + "\r\n", 2},
        {"a base letter leaves its marks", ko + ek + aa, ko, kho, blind, kho + ek + aa + "\r\n", 1},
        {"in the selection only", "ab ab ab\r\nab", "ab", "Z", insel, "ab Z Z\r\nab\r\n", 2, Cells{0, 3, 8}},
        {"in the selection, a partial one stays", "ab ab", "ab", "Z", insel, "ab ab\r\n", 0, Cells{0, 1, 4}},
        {"in the selection without one", "ab", "ab", "Z", insel, "ab\r\n", 0},
        {"none there", "ab", "x", "Z", blind, "ab\r\n", 0},
        {"a replacement with a line break", "ab", "a", "\r\n", blind, "ab\r\n", 0},
    };
    for (const Case& c : cases) {
        Editor e;
        e.show(c.text);
        e.memo.marksaved();
        if (c.selection) e.select(c.selection->line, c.selection->anchor, c.selection->line, c.selection->end);
        EXPECT_EQ(e.memo.replaceall(c.needle, c.replacement, c.options), c.count) << c.what;
        EXPECT_EQ(e.text(), c.after) << c.what;
        EXPECT_EQ(e.memo.modified(), c.count > 0) << c.what;
        EXPECT_EQ(e.memo.canundo(), c.count > 0) << c.what;
    }
}

// Replace All is one edit and one undo step however many it replaced; the cursor stays on its
// line; undo gives back the text and the selection, redo does it again. The text spans many of
// the list's blocks, and every line keeps its place.
TEST(FindReplace, ReplaceAllIsOneUndoStep) {
    std::string text, expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string n = std::to_string(i);
        text += ko + ek + n + " " + ko + ek + "\r\n";
        expected += "xyz" + n + " xyz\r\n";
    }
    Editor e;
    e.show(text);
    e.memo.marksaved();
    e.select(1200, 4, 1200, 0);  // backwards
    int edits = 0, ends = 0;
    e.memo.lines.watch({.edited = [&](const engine::TextEdit&) { ++edits; }, .ended = [&](bool) { ++ends; }});
    EXPECT_EQ(e.memo.replaceall(ko + ek, "xyz", blind), 6000);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(e.text(), expected);
    EXPECT_EQ(e.memo.lines.count(), 3000);
    EXPECT_EQ(e.memo.lines[2999], "xyz2999 xyz");
    EXPECT_EQ(e.memo.lines.lineStart(1200), std::int64_t(expected.find("xyz1200 ")));
    EXPECT_FALSE(e.memo.hassel);
    EXPECT_EQ(e.memo.curline, 1200);
    EXPECT_TRUE(e.memo.modified());

    e.memo.undo();
    EXPECT_EQ(e.text(), text);
    EXPECT_FALSE(e.memo.canundo()) << "one step";
    EXPECT_FALSE(e.memo.modified());
    EXPECT_TRUE(e.memo.hassel);
    EXPECT_EQ(e.memo.seltext(), ko + ek + "120") << "the selection given back";
    EXPECT_EQ(e.memo.lines.lineStart(2999), std::int64_t(text.rfind(ko + ek + "2999")));
    e.memo.redo();
    EXPECT_EQ(e.text(), expected);
    EXPECT_EQ(e.memo.lines[1500], "xyz1500 xyz");
    EXPECT_EQ(edits, 3);
    e.memo.undo();
    EXPECT_EQ(e.text(), text);
}

// The cursor keeps its line and is clamped to what the line now holds.
TEST(FindReplace, ReplaceAllKeepsTheCursorOnItsLine) {
    Editor e;
    e.show("aaaa\r\nbb aaaa");
    e.memo.gotopos(1, 7);
    EXPECT_EQ(e.memo.replaceall("aa", "a", blind), 4);
    EXPECT_EQ(e.text(), "aa\r\nbb aa\r\n");
    EXPECT_EQ(e.memo.curline, 1);
    EXPECT_EQ(e.memo.curcol, 5);
}

// Replace: a selected occurrence is replaced as one undo step and the next one selected; a
// selection that is not one is left as it is and the next occurrence found.
TEST(FindReplace, ReplaceReplacesTheSelectedOccurrenceThenFindsTheNext) {
    struct Case {
        const char* what;
        std::string text, needle, replacement;
        FindOptions options;
        Cells selection;
        bool replaced;
        std::string after;
        Found next;
        std::optional<Cells> hit;
    };
    const Case cases[] = {
        {"the selection is one", "ab ab", "ab", "xyz", blind, {0, 0, 2}, true, "xyz ab\r\n", Found::found, Cells{0, 4, 6}},
        {"selected backwards", "ab ab", "ab", "x", blind, {0, 2, 0}, true, "x ab\r\n", Found::found, Cells{0, 2, 4}},
        {"in the other case", "AB ab", "ab", "x", blind, {0, 0, 2}, true, "x ab\r\n", Found::found, Cells{0, 2, 4}},
        {"the last one wraps", "ab ab", "ab", "", blind, {0, 3, 5}, true, "ab \r\n", Found::wrapped, Cells{0, 0, 2}},
        {"the last one goes", "x ab", "ab", "y", blind, {0, 2, 4}, true, "x y\r\n", Found::none, std::nullopt},
        {"not within a replacement", "a", "a", "aa", blind, {0, 0, 1}, true, "aa\r\n", Found::wrapped, Cells{0, 0, 1}},
        {"a base letter with its marks", ko + ek + " " + ko, ko, kho, blind, {0, 0, 1}, true, kho + ek + " " + ko + "\r\n", Found::found, Cells{0, 2, 3}},
        {"match case refuses the other case", "AB ab", "ab", "x", matchcase, {0, 0, 2}, false, "AB ab\r\n", Found::found, Cells{0, 3, 5}},
        {"more than an occurrence", "abc ab", "ab", "x", blind, {0, 0, 3}, false, "abc ab\r\n", Found::found, Cells{0, 4, 6}},
        {"less than one", "ab ab", "ab", "x", blind, {0, 0, 1}, false, "ab ab\r\n", Found::found, Cells{0, 3, 5}},
    };
    for (const Case& c : cases) {
        Editor e;
        e.show(c.text);
        e.select(c.selection.line, c.selection.anchor, c.selection.line, c.selection.end);
        const std::string before = e.text();
        const engine::Replaced r = e.memo.replace(c.needle, c.replacement, c.options);
        EXPECT_EQ(r.replaced, c.replaced) << c.what;
        EXPECT_EQ(r.next, c.next) << c.what;
        EXPECT_EQ(e.text(), c.after) << c.what;
        EXPECT_EQ(selected(e), c.hit) << c.what;
        EXPECT_EQ(e.memo.canundo(), c.replaced) << c.what;
        if (!c.replaced) continue;
        e.memo.undo();
        EXPECT_EQ(e.text(), before) << c.what;
        EXPECT_EQ(e.memo.selanchorcol, c.selection.anchor) << c.what << ": the occurrence selected again";
        EXPECT_EQ(e.memo.selendcol, c.selection.end) << c.what;
        EXPECT_FALSE(e.memo.canundo()) << c.what;
    }
}

// What Replace All changed is drawn again, as a fresh paint of the new text looks, and the rows
// it did not change are not drawn.
TEST(FindReplace, ReplaceAllRedrawsTheRowsItChanged) {
    constexpr platform::Color stale = platform::rgb(255, 0, 255);
    Editor e;
    e.show("one\r\ntwo\r\none two\r\nthree\r\ntwo");
    e.win.canvas().brushColor = stale;
    e.win.canvas().FillRect({0, 0, e.win.clientWidth(), e.win.clientHeight()});
    EXPECT_EQ(e.memo.replaceall("two", ko + ek + aa, blind), 3);
    e.memo.hidecursor();
    Editor fresh;
    fresh.show(e.text());
    for (int row = 0; row < 6; ++row) {
        int staleness = 0, differ = 0;
        for (int y = row * 32; y < (row + 1) * 32; ++y)
            for (int x = 0; x < e.memo.pagecols * 12; ++x) {
                staleness += e.px(x, y) == stale;
                differ += e.px(x, y) != fresh.px(x, y);
            }
        if (row == 0 || row == 5)
            EXPECT_GT(staleness, 0) << "row " << row << " was drawn again";
        else
            EXPECT_EQ(differ, 0) << "row " << row << " unlike a fresh paint";
    }
}
