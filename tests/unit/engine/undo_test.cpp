/*
 * Drives the editor through typing, keys, paste, selections and the mouse, then undoes and redoes
 * to check that text, cursor, selection, modified flag and pixels come back. Table rows pair an
 * action with what its undo must restore, and each row gets an Editor of its own because history
 * carries over from one action to the next. Further tests compare the window with a second,
 * freshly painted editor and replay random edits against a list of the texts they produced. The
 * last test works on engine::History alone, with made-up steps whose sizes are easy to add up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "fixture.h"

using namespace platform;
using testing_support::bytes;
using testing_support::Editor;

namespace {

int cx(int col) { return col * 12 + 6; }
int cy(int line) { return line * 32 + 16; }

void key(Editor& e, std::uint16_t vk, ShiftState shift = 0) { e.memo.keydown(vk, shift); }
// Each byte is a keystroke of its own, so a run becomes one step only through the memo's joining.
// The cast keeps bytes from 0x80 up from turning negative where char is signed.
void type(Editor& e, const std::string& s) {
    for (char c : s) e.memo.typechar(std::uint8_t(c));
}

// EXPECT_EQ needs the equality to compare, and the stream operator below to print a readable
// position on failure.
struct Place {
    int line, col;
    bool operator==(const Place&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Place& p) { return o << "(" << p.line << ", " << p.col << ")"; }
Place cursor(const Editor& e) { return {e.memo.curline, e.memo.curcol}; }

// Rows are filled by position, so a field added in the middle shifts every row. `undos` is also
// the number of redos.
struct Case {
    const char* what;
    std::string text;  // the whole text to start from
    Place start;
    std::function<void(Editor&)> actions;
    int undos;                 // undone after the actions
    std::string undone;        // the text then
    Place undoneAt;            // and the cursor
};

}  // namespace

// Each kind of change, undone the given number of times, then redone as often: undo gives back the
// text byte for byte and the cursor from before; redo gives the text and cursor after the actions.
TEST(Undo, EveryKindOfChangeIsUndoneAndRedone) {
    // The expected cursor is the one before the last step undone, not always the start. In "a new
    // line starts a new step" Return moves the cursor but changes no text, so undoing "cd" leaves
    // (1, 0), below the single line "ab". The next row undoes once more, which removes "ab" and
    // ends at (0, 0).
    const Case cases[] = {
        {"typed characters are one step", "\r\n", {0, 0}, [](Editor& e) { type(e, "abc"); }, 1, "\r\n", {0, 0}},
        {"a space at the line's end, trimmed, goes on with the step", "\r\n", {0, 0},
         [](Editor& e) { type(e, "ab cd "); }, 1, "\r\n", {0, 0}},
        {"a cursor move starts a new step", "\r\n", {0, 0},
         [](Editor& e) { type(e, "ab"); key(e, VK_LEFT); key(e, VK_RIGHT); type(e, "c"); }, 1, "ab\r\n", {0, 2}},
        {"a new line starts a new step", "\r\n", {0, 0},
         [](Editor& e) { type(e, "ab"); key(e, VK_RETURN); type(e, "cd"); }, 1, "ab\r\n", {1, 0}},
        {"both steps", "\r\n", {0, 0},
         [](Editor& e) { type(e, "ab"); key(e, VK_RETURN); type(e, "cd"); }, 2, "\r\n", {0, 0}},
        {"typing in virtual space, with the lines and spaces it adds", "a\r\n", {3, 4},
         [](Editor& e) { type(e, "x"); }, 1, "a\r\n", {3, 4}},
        {"trailing blanks trimmed by a keystroke come back", "ab   \r\n", {0, 1},
         [](Editor& e) { type(e, "x"); }, 1, "ab   \r\n", {0, 1}},
        {"a mark placed on its cell", bytes({0xA1}) + "\r\n", {0, 1},
         [](Editor& e) { e.memo.typechar(0xE8); e.memo.typechar(0xD4); }, 1, bytes({0xA1}) + "\r\n", {0, 1}},
        {"Delete", "abc\r\n", {0, 1}, [](Editor& e) { key(e, VK_DELETE); }, 1, "abc\r\n", {0, 1}},
        {"Backspace", "abc\r\n", {0, 2}, [](Editor& e) { key(e, VK_BACK); }, 1, "abc\r\n", {0, 2}},
        {"Backspace joining lines", "ab\r\ncd\r\n", {1, 0}, [](Editor& e) { key(e, VK_BACK); }, 1, "ab\r\ncd\r\n", {1, 0}},
        {"a line split", "abc  \r\nz\r\n", {0, 1},
         [](Editor& e) { e.memo.hardret = true; key(e, VK_RETURN); }, 1, "abc  \r\nz\r\n", {0, 1}},
        {"Ctrl+Y", "a\r\nb\r\nc\r\n", {1, 0}, [](Editor& e) { key(e, 'Y', ssCtrl); }, 1, "a\r\nb\r\nc\r\n", {1, 0}},
        {"Ctrl+Y of the only line", "only\r\n", {0, 2}, [](Editor& e) { key(e, 'Y', ssCtrl); }, 1, "only\r\n", {0, 2}},
        {"Ctrl+N", "a\r\nb\r\n", {1, 0}, [](Editor& e) { key(e, 'N', ssCtrl); }, 1, "a\r\nb\r\n", {1, 0}},
        {"a multi-line paste", "abc\r\n", {0, 1},
         [](Editor& e) { e.clipboard.held = "x\r\ny\nz"; e.memo.paste(); }, 1, "abc\r\n", {0, 1}},
        {"a paste past the end", "abc\r\n", {2, 5},
         [](Editor& e) { e.clipboard.held = "q"; e.memo.paste(); }, 1, "abc\r\n", {2, 5}},
        {"Ctrl+Y then typing: two steps", "a\r\nb\r\n", {0, 0},
         [](Editor& e) { key(e, 'Y', ssCtrl); type(e, "z"); }, 2, "a\r\nb\r\n", {0, 0}},
    };
    for (const Case& c : cases) {
        Editor e;
        e.memo.lines.setText(c.text);
        e.memo.gotopos(c.start.line, c.start.col);
        c.actions(e);
        // Kept before the first undo, because the redo loop is judged against this state and not
        // against a table column.
        const std::string after = e.text();
        const Place afterAt = cursor(e);
        for (int i = 0; i < c.undos; ++i) e.memo.undo();
        EXPECT_EQ(e.text(), c.undone) << c.what;
        EXPECT_EQ(cursor(e), c.undoneAt) << c.what;
        for (int i = 0; i < c.undos; ++i) e.memo.redo();
        EXPECT_EQ(e.text(), after) << c.what << ", redone";
        EXPECT_EQ(cursor(e), afterAt) << c.what << ", redone";
        // A redo step left over would mean that the redos did not use up what the undos took back.
        EXPECT_FALSE(e.memo.canredo()) << c.what;
    }
}

// Changes of a selection: undo brings back the text and the selection as it was.
TEST(Undo, SelectionCommandsGetTheirSelectionBack) {
    struct SelCase {
        const char* what;
        std::function<void(Editor&)> act;
    };
    // Typing does not replace a selection: "z" is inserted and the selection dropped, so that row
    // checks that undoing a plain insertion brings the selection back too.
    const SelCase cases[] = {
        {"cut", [](Editor& e) { e.memo.cutsel(); }},
        {"Delete from the menu", [](Editor& e) { e.memo.deletesel(); }},
        {"the Delete key", [](Editor& e) { key(e, VK_DELETE); }},
        {"the conversion's replacement", [](Editor& e) { e.memo.replacesel("1,600.00"); }},
        {"typing after Select All", [](Editor& e) { e.memo.selectall(); type(e, "z"); }},
        {"Select All then Delete", [](Editor& e) { e.memo.selectall(); e.memo.deletesel(); }},
    };
    for (const SelCase& c : cases) {
        Editor e;
        e.memo.lines.setText("one 40 two\r\nthree\r\nfour");
        // Covers "40 two", the line break and "th", so undoing a removal has to rebuild two lines.
        // The Select All rows replace this range before they edit.
        e.select(0, 4, 1, 2);  // backwards or forwards does not matter; this one runs forwards
        const engine::CursorPlace before{e.memo.curline, e.memo.curcol, e.memo.hassel, e.memo.selanchorline,
                                         e.memo.selanchorcol, e.memo.selendline, e.memo.selendcol,
                                         e.memo.selanchorpos, e.memo.selendpos};
        const std::string text = e.text();
        c.act(e);
        // An action that changed nothing would pass the text check after undo without proving
        // anything.
        ASSERT_NE(e.text(), text) << c.what;
        const std::string after = e.text();
        e.memo.undo();
        EXPECT_EQ(e.text(), text) << c.what;
        // The label picks the check: a row that calls selectall needs "Select All" in its name,
        // because `before` was taken earlier and holds the smaller selection.
        if (std::string(c.what).find("Select All") == std::string::npos) {
            const engine::CursorPlace now{e.memo.curline, e.memo.curcol, e.memo.hassel, e.memo.selanchorline,
                                          e.memo.selanchorcol, e.memo.selendline, e.memo.selendcol,
                                          e.memo.selanchorpos, e.memo.selendpos};
            EXPECT_TRUE(now == before) << c.what;
        } else {
            EXPECT_TRUE(e.memo.hassel) << c.what;
            EXPECT_EQ(e.memo.seltext(), "") << c.what;  // the whole text: more than one line
            // Select All anchors at the end and runs back to the start. The text has 12 + 7 + 6 =
            // 25 bytes, counting the line break after "four", so the anchor is at 25.
            EXPECT_EQ(e.memo.selanchorpos, std::int64_t(text.size())) << c.what;
            EXPECT_EQ(e.memo.selendpos, 0) << c.what;
        }
        e.memo.redo();
        EXPECT_EQ(e.text(), after) << c.what;
        EXPECT_FALSE(e.memo.hassel) << c.what;
    }
}

TEST(Undo, AWordDropIsOneStep) {
    Editor e;
    e.memo.lines.setText("abc123 def\r\nxy");
    // Column 8 lies inside "def", which fills columns 7 to 9, and the release falls between "x"
    // and "y". The word is copied, so the first line keeps it.
    e.memo.mousedown(MouseButton::Right, ssRight, cx(8), cy(0));
    e.memo.mouseup(MouseButton::Right, 0, cx(1), cy(1));
    ASSERT_EQ(e.text(), "abc123 def\r\nxdefy\r\n");
    e.memo.undo();
    EXPECT_EQ(e.text(), "abc123 def\r\nxy\r\n");
    // setText made no step, so the drop is the whole history.
    EXPECT_FALSE(e.memo.canundo());
    e.memo.redo();
    EXPECT_EQ(e.text(), "abc123 def\r\nxdefy\r\n");
}

TEST(Undo, UndoingToTheSavedTextClearsModifiedAndNewOrOpenForgetTheHistory) {
    const std::string path = ::testing::TempDir() + "undo-saved.txt";
    Editor e;
    type(e, "ab");
    key(e, VK_RETURN);
    type(e, "cd");
    // Two steps lie before the save, "ab" and "cd", and "ef" comes after it. The modified flag
    // must follow the place in the history: clear with two steps applied, set with one or three.
    e.memo.savefile(path);
    type(e, "ef");  // after a save, typing on the same line is a step of its own
    EXPECT_TRUE(e.memo.modified());
    e.memo.undo();
    EXPECT_EQ(e.text(), "ab\r\ncd\r\n");
    EXPECT_FALSE(e.memo.modified()) << "back to the saved text";
    e.memo.undo();
    EXPECT_TRUE(e.memo.modified());
    e.memo.redo();
    EXPECT_FALSE(e.memo.modified());
    e.memo.redo();
    EXPECT_TRUE(e.memo.modified()) << "past the saved text";
    EXPECT_TRUE(e.memo.canundo()) << "Save keeps the history";

    e.memo.loadfile(path);
    EXPECT_FALSE(e.memo.canundo());
    EXPECT_FALSE(e.memo.canredo());
    // Gives newtext a step to forget, since loadfile has just emptied the history.
    type(e, "x");
    e.memo.newtext();
    EXPECT_FALSE(e.memo.canundo());
    std::remove(path.c_str());
}

// A new step after undoing past the saved text leaves no way back to it: the text stays modified.
TEST(Undo, ANewStepAfterUndoingPastTheSaveLosesTheSavedText) {
    const std::string path = ::testing::TempDir() + "undo-lost.txt";
    Editor e;
    type(e, "ab");
    e.memo.savefile(path);
    // Now "ab" can be reached only by redo. Typing "x" discards that redo, and the undo after it
    // returns to the empty text, which is not what was saved.
    e.memo.undo();
    type(e, "x");
    EXPECT_FALSE(e.memo.canredo());
    e.memo.undo();
    EXPECT_TRUE(e.memo.modified());
    std::remove(path.c_str());
}

namespace {

// Whether the window shows exactly what a fresh paint of the same text and cursor shows.
void expectFreshLook(Editor& e, const char* what) {
    // Uses the default window size, as the caller must, since pixels are compared by position. The
    // scroll position is not carried over, so the caller's text has to be short enough to stay
    // unscrolled.
    Editor fresh;
    fresh.show(e.text());
    fresh.memo.hidecursor();
    fresh.memo.gotopos(e.memo.curline, e.memo.curcol);
    fresh.memo.drawcursor();
    // Counted first, so that a bad repaint gives one failure instead of thousands.
    int differ = 0;
    for (int y = 0; y < e.win.clientHeight(); ++y)
        for (int x = 0; x < e.win.clientWidth(); ++x) differ += e.px(x, y) != fresh.px(x, y);
    EXPECT_EQ(differ, 0) << what << ": pixels unlike a fresh paint";
}

}  // namespace

// Undo and redo redraw every row they change, from the window's pixels.
TEST(Undo, UndoAndRedoRedrawEveryRowTheyChange) {
    // Makes four steps, most of which shift the rows below: the paste turns "beta" into "bex", "y"
    // and "zta", Ctrl+Y takes a line out, "qq" changes one row, and Return splits a line because
    // hardret is on.
    Editor e;
    e.show("alpha\r\nbeta\r\ngamma\r\ndelta");
    e.clipboard.held = "x\r\ny\r\nz";
    e.memo.hidecursor();
    e.memo.gotopos(1, 2);
    e.memo.paste();
    key(e, 'Y', ssCtrl);
    type(e, "qq");
    e.memo.hardret = true;
    key(e, VK_RETURN);
    // Compared after every step, because a later repaint could cover a row that an earlier one
    // missed.
    for (int i = 0; i < 4; ++i) {
        e.memo.undo();
        expectFreshLook(e, "undone");
    }
    for (int i = 0; i < 4; ++i) {
        e.memo.redo();
        expectFreshLook(e, "redone");
    }
}

// Random edits on random texts: undoing everything gives back the start byte for byte, passing
// only through texts the edits went through, in reverse; redoing everything gives the end.
TEST(Undo, RandomEditsAreUndoneAndRedoneThroughTheTextsTheyMade) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        Editor e;
        std::string start;
        for (int n = int(rng() % 200); n > 0; --n) {
            const unsigned r = rng() % 10;
            // Of ten draws on average one is a line break, one a space, two are codes 0xA1 to
            // 0xC8, two are marks 0xD4 to 0xD7 and four are letters a to c. Marks can thus stand
            // first on a line, where typing refuses them.
            start += r == 0 ? '\n' : r == 1 ? ' ' : r < 4 ? char(0xA1 + rng() % 40) : r < 6 ? char(0xD4 + rng() % 4) : char('a' + rng() % 3);
        }
        e.memo.lines.setText(start);
        // Read back because text() ends lines with CR LF, while `start` was built with bare line
        // feeds.
        start = e.text();
        std::vector<std::string> texts{start};
        for (int op = 0; op < 300; ++op) {
            // Reaches three lines below the last and column 11, so edits also begin in virtual
            // space.
            const int line = int(rng() % unsigned(e.memo.lines.count() + 3)), col = int(rng() % 12);
            switch (rng() % 12) {
            case 0: case 1: case 2: e.memo.typechar(std::uint8_t(rng() % 2 ? 'a' + rng() % 26 : 0xA1 + rng() % 90)); break;
            case 3: e.memo.hidecursor(); e.memo.gotopos(line, col); e.memo.drawcursor(); break;
            case 4: key(e, VK_BACK); break;
            case 5: key(e, VK_DELETE); break;
            case 6: e.memo.hardret = rng() % 2; key(e, VK_RETURN); break;
            case 7: key(e, rng() % 2 ? 'Y' : 'N', ssCtrl); break;
            case 8: e.clipboard.held = rng() % 2 ? "p\r\nq" : "\xA1\xD4 x"; e.memo.paste(); break;
            case 9: e.select(line, col, int(rng() % unsigned(e.memo.lines.count() + 1)), int(rng() % 12)); e.memo.cutsel(); break;
            case 10: e.select(line, col, line, col + 3); e.memo.replacesel("12.00"); break;
            case 11: key(e, VK_RIGHT, rng() % 2 ? ssShift : 0); break;
            }
            // Moves and refused keys add no entry. A typed run can add several, though one undo
            // takes it back whole, so undo may skip entries.
            if (e.text() != texts.back()) texts.push_back(e.text());
        }
        const std::string end = e.text();
        std::size_t at = texts.size() - 1;
        while (e.memo.canundo()) {
            e.memo.undo();
            // `at` is the index of the text reached so far. With 5 texts and `at` 3 the search
            // starts at rbegin + 1, which is texts[3] itself, and goes towards the start; a match
            // at texts[1] gives 2 - 1 = 1. The nearest match is taken because a text can occur
            // twice, and a farther one could pass over texts that later undos produce.
            const auto found = std::find(texts.rbegin() + std::ptrdiff_t(texts.size() - 1 - at), texts.rend(), e.text());
            ASSERT_NE(found, texts.rend()) << "seed " << seed << ": undo made a text the edits never made";
            at = std::size_t(texts.rend() - found) - 1;
        }
        ASSERT_EQ(e.text(), start) << "seed " << seed;
        while (e.memo.canredo()) {
            e.memo.redo();
            const auto found = std::find(texts.begin() + std::ptrdiff_t(at), texts.end(), e.text());
            ASSERT_NE(found, texts.end()) << "seed " << seed << ": redo made a text the edits never made";
            at = std::size_t(found - texts.begin());
        }
        ASSERT_EQ(e.text(), end) << "seed " << seed;
    }
}

TEST(History, HoldsAtMostItsLimitDroppingTheOldestStepsButNeverTheNewest) {
    engine::History h(100);
    // A step's size comes from its inserted text here, so step(40) counts as 40 bytes.
    auto step = [](std::size_t bytes) {
        engine::UndoStep s;
        s.edits.push_back({});
        s.edits.back().inserted.assign(bytes, 'x');
        return s;
    };
    h.push(step(40));
    h.push(step(40));
    EXPECT_EQ(h.bytes(), 80u);
    h.push(step(40));  // over the limit: the oldest goes
    // 40 + 40 + 40 = 120 is over the limit of 100, and dropping one step brings it back to 80.
    EXPECT_EQ(h.bytes(), 80u);
    h.undo();
    h.undo();
    EXPECT_FALSE(h.canUndo());
    // Redone so that the big push meets both as applied steps. Left undone, they would go as a
    // discarded redo branch and the limit would not be tested.
    h.redo();
    h.redo();
    h.push(step(500));  // bigger than the limit on its own: kept, all else goes
    EXPECT_EQ(h.bytes(), 500u);
    EXPECT_TRUE(h.canUndo());
    h.undo();
    EXPECT_FALSE(h.canUndo());
    // Even undone as far as it goes, the text still holds the three dropped steps, so this is not
    // the starting point.
    EXPECT_FALSE(h.atSaved()) << "the saved text was among the dropped steps";
}
