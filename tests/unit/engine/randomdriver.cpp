/*
 * Applies one operation at a time to a whole editor, then tests rules that must hold whatever the
 * operation was. Driver::step sets the order: apply carries the operation out, paintpending works
 * off the repaints, the text is read back and compared with the previous one, track updates the
 * flags, and check uses those flags to decide which rules apply. The order matters, because check
 * needs the flags as track has just left them. runops feeds a list of operations to a fresh Driver
 * and stops at the first failure.
 */
#include "randomdriver.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "thai/charsets.h"
#include "thai/keytables.h"

namespace randomops {

using namespace platform;

namespace {

// Maps a button to the bit used both in held_ and in the shift state given to the memo. Whatever
// is neither Left nor Right counts as the middle button.
ShiftState buttonbit(MouseButton b) {
    return b == MouseButton::Left ? ssLeft : b == MouseButton::Right ? ssRight : ssMiddle;
}

// Widening to 64 bits lets line numbers, offsets, small unsigned fields and bools print through
// one overload; a bool comes out as 0 or 1.
std::string num(std::int64_t v) { return std::to_string(v); }

}  // namespace

// An operation that has no meaning in the present state is passed over: a copy without a
// selection, an undo with nothing to undo, a release without its press. So operations can come in
// any order.
void Driver::apply(const Op& op) {
    engine::tm& memo = e_.memo;
    switch (op.kind) {
    case Kind::Key: {
        std::uint16_t key = op.code;
        // Held mouse buttons are part of the shift state, so a key struck in the middle of a drag
        // reports them too.
        memo.keydown(key, ShiftState(op.mods | held_));
        break;
    }
    case Kind::KeyPress: {
        std::uint8_t key = std::uint8_t(op.code);
        // Goes through the keyboard mode, while TypeChar below hands its byte to the memo
        // directly, whatever the mode.
        engine::keypress(memo, mode_, key);
        break;
    }
    case Kind::TypeChar: memo.typechar(std::uint8_t(op.code)); break;
    // std::clamp requires a lower bound not above the upper one, so the client area must be at
    // least 1 x 1 pixel here.
    case Kind::MouseDown: {
        // A press lands inside the client area; moves and the release follow the pointer anywhere.
        const int x = std::clamp(op.x, 0, e_.win.clientWidth() - 1), y = std::clamp(op.y, 0, e_.win.clientHeight() - 1);
        // Set before the call, so the press is reported with its own button already down.
        held_ |= buttonbit(op.button);
        memo.mousedown(op.button, ShiftState(op.mods | held_), x, y);
        break;
    }
    case Kind::MouseMove:
        if (held_) memo.mousemove(ShiftState(op.mods | held_), op.x, op.y);
        break;
    case Kind::MouseUp:
        if (held_ & buttonbit(op.button)) {
            // Cleared before the call, so the release no longer reports its own button: letting go
            // of Left while Right is down gives ssRight plus the modifiers.
            held_ &= ShiftState(~buttonbit(op.button));
            memo.mouseup(op.button, ShiftState(op.mods | held_), op.x, op.y);
        }
        break;
    case Kind::Copy:
        if (memo.hassel) memo.copysel();
        break;
    case Kind::Cut:
        if (memo.hassel) memo.cutsel();
        break;
    case Kind::Delete:
        if (memo.hassel) memo.deletesel();
        break;
    case Kind::Paste:
        if (e_.clipboard.hasText()) memo.paste();
        break;
    case Kind::SelectAll: memo.selectall(); break;
    case Kind::Search: memo.search(); break;
    case Kind::Undo:
        if (memo.canundo()) memo.undo();
        break;
    case Kind::Redo:
        if (memo.canredo()) memo.redo();
        break;
    case Kind::Clipboard:
        if (op.text.empty())
            e_.clipboard.held.reset();
        else
            e_.clipboard.held = op.text;
        break;
    case Kind::Load:
        // What loadfile does with a file of these bytes: the same line splitting, one change.
        memo.newtext();
        memo.lines.setText(op.text);
        // A text without lines must still leave one line in the document, which checkindex
        // demands.
        if (memo.lines.count() == 0) memo.lines.add("");
        // Comes after the lines are filled, so that the loaded text is the one that counts as
        // unmodified; check compares it with unmodified_.
        memo.marksaved();
        break;
    case Kind::New: memo.newtext(); break;
    case Kind::KeyboardF2:
        // Inside A..Z mode the key just leaves that mode; the Thai layout is toggled only outside
        // it. azcancel goes with leaving, since check allows no pending letter once the mode is
        // off.
        if (mode_.azmode) {
            mode_.azmode = false;
            memo.azcancel();
        } else {
            mode_.thaikbd = !mode_.thaikbd;
        }
        break;
    case Kind::ThaiOnAZ:
        mode_.azmode = !mode_.azmode;
        if (mode_.azmode)
            memo.azpreview(' ');
        else
            memo.azcancel();
        break;
    case Kind::HardReturn: memo.hardret = !memo.hardret; break;
    // 3 - scale swaps the two sizes: 1 gives 2, and 2 gives 1.
    case Kind::LargeFont: memo.setscale(std::uint8_t(3 - memo.scale)); break;
    case Kind::CourierNew: {
        Font& f = e_.win.font;
        // The old name decides the flag, and the flag then picks the new name, so these two lines
        // cannot change places. Fixedsys turns into bold Courier new; any other name turns into
        // plain Fixedsys.
        f.bold = f.name == "Fixedsys";
        f.name = f.bold ? "Courier new" : "Fixedsys";
        memo.fontchange();
        break;
    }
    case Kind::Resize: e_.win.resize(op.x, op.y); break;
    case Kind::Scroll: {
        // The code packs two choices: code / 8 picks the bar and code % 8 the action. Code 10 is
        // the horizontal bar, action 2, page back.
        ScrollBar& bar = op.code / 8 ? e_.win.horzScrollBar() : e_.win.vertScrollBar();
        // The targets are worked out from the position before the move, in the order of the action
        // names in describe. There are seven, so code % 8 must be 0 to 6.
        const ScrollBar::Pixels at[] = {bar.position() - bar.increment(), bar.position() + bar.increment(),
                                        bar.position() - bar.pageSize(), bar.position() + bar.pageSize(),
                                        op.x, 0, bar.maximum()};
        bar.setPosition(at[op.code % 8]);
        break;
    }
    case Kind::Goto:
        // What a run of plain arrow keys ends in.
        memo.azcancel();
        // The cursor is hidden at its old place and drawn again at the new one. gotopos takes the
        // line first, hence y before x.
        memo.hidecursor();
        memo.selclear();
        memo.gotopos(op.y, op.x);
        memo.drawcursor();
        break;
    }
}

// The bound of four rounds keeps a paint that asks for another each time from looping forever.
// Damage left after the last round waits for the next step.
void Driver::paintpending() {
    // A paint may find the view between two lines and ask for one more.
    for (int k = 0; k < 4 && !e_.win.damaged().empty(); ++k) e_.win.paintPending();
}

void Driver::track(const Op& op, bool textchanged, bool clipchanged) {
    const engine::tm& memo = e_.memo;
    // Saved because an edit may end the stale selection, and the text or clipboard it produced
    // must still be judged by the state before it.
    const bool wasstale = stale_;
    if (op.kind == Kind::Load || op.kind == Kind::New) {
        keptstale_ = false;
        // text_ is already the new text here, since step stores it before calling track.
        unmodified_ = text_;
    }
    // The first test that fits decides. With no selection, or one just made, nothing is stale;
    // Backspace or Return that changed the text and left a selection open makes it stale.
    // Operations that fit no branch leave the flag as it was.
    if (!memo.hassel || op.kind == Kind::SelectAll || op.kind == Kind::MouseDown)
        stale_ = false;
    else if (textchanged && op.kind == Kind::Key && (op.code == VK_BACK || op.code == VK_RETURN))
        stale_ = keptstale_ = true;
    else if (op.kind == Kind::Undo || op.kind == Kind::Redo)
        stale_ = keptstale_;  // what comes back may be a selection kept over an edit
    // Settled before typedonly_ changes below, so a copy is judged by the document it was taken
    // from. Copying the very text the clipboard already held counts as no change.
    if (op.kind == Kind::Clipboard)
        clipclean_ = op.text.empty();
    else if (clipchanged)
        clipclean_ = typedonly_ && !wasstale;
    // Only New can set typedonly_ again. One paste of outside text therefore turns the typing rule
    // off until then, even if the paste is undone.
    if (op.kind == Kind::Load) typedonly_ = false;
    if (op.kind == Kind::New) typedonly_ = true;
    if (textchanged && (op.kind == Kind::Paste || op.kind == Kind::MouseUp)) typedonly_ = typedonly_ && clipclean_;
    if (textchanged && wasstale) typedonly_ = false;
    // A font change keeps the cursor where it was, a picked word and a drop on it put the cursor
    // just after the word: neither is clamped to the page.
    if (op.kind == Kind::LargeFont || (op.kind == Kind::MouseDown && memo.dragging) ||
        (op.kind == Kind::MouseUp && memo.hassel)) {
        // The remembered place is exempt from the cursor range rule in check. The exemption ends
        // with the first move away, so coming back to the same place later does not renew it.
        carriedline_ = memo.curline;
        carriedcol_ = memo.curcol;
    } else if (memo.curline != carriedline_ || memo.curcol != carriedcol_) {
        carriedline_ = carriedcol_ = -1;
    }
}

bool Driver::step(const Op& op, Failure& failure) {
    // A copy of the contents, as comparing before and after is how a clipboard change is noticed.
    const std::optional<std::string> clipbefore = e_.clipboard.held;
    std::pair<std::string, std::string> broken;
    try {
        apply(op);
        paintpending();
        std::string text = e_.memo.lines.text();
        // Must be compared before text_ is overwritten on the next line.
        const bool textchanged = text != text_;
        text_ = std::move(text);
        track(op, textchanged, e_.clipboard.held != clipbefore);
        broken = check(op, text_, textchanged);
    } catch (const std::exception& ex) {
        // An exception skips the steps that were left, so the flags that state prints may date
        // from before this operation.
        broken = {"exception", ex.what()};
    }
    // Advanced on failure too. While check runs, index_ is still the zero-based number of the
    // current operation.
    const std::size_t index = index_++;
    if (broken.first.empty()) return true;
    failure = {index, broken.first, broken.second + "\n" + state()};
    return false;
}

std::pair<std::string, std::string> Driver::checkindex(const std::string& text) const {
    const engine::LineList& lines = e_.memo.lines;
    const std::int32_t n = lines.count();
    if (n < 1) return {"the document holds a line", "no line"};
    if (text.find('\0') != std::string::npos) return {"no line holds NUL", escaped(text)};
    // The whole text splits into the lines at CR LF, and at nothing else.
    std::vector<std::int64_t> starts{0};
    // Builds the expected line starts from the LFs alone. "ab\r\nc\r\n" gives 0, 4 and 7: two
    // lines, and the end of the text.
    for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 1)) {
        if (lf == 0 || text[lf - 1] != '\r') return {"no line holds a lone LF", escaped(text)};
        starts.push_back(std::int64_t(lf) + 1);
    }
    // Each LF is known to follow a CR by now, so a CR count equal to the number of lines leaves no
    // room for a lone CR.
    std::int32_t crs = 0;
    for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', cr + 1)) ++crs;
    if (crs != n || std::int32_t(starts.size()) != n + 1 ||
        starts.back() != std::int64_t(text.size()) || lines.textLength() != std::int64_t(text.size()))
        return {"the whole text is the lines, each followed by CR LF", num(n) + " lines, text " + escaped(text)};
    // Each line against its piece of the text; past a few hundred lines, those around the cursor
    // and a sixteenth of the rest, a different sixteenth each time.
    const std::int32_t near = e_.memo.curline;
    // Runs to n inclusive, because lineStart(n) is the end of the text; the break below stops
    // before a line that does not exist.
    for (std::int32_t i = 0; i <= n; ++i) {
        if (n > 300 && i > 4 && i < n - 4 && std::abs(i - near) > 40 && (std::size_t(i) + index_) % 16 != 0) continue;
        const std::int64_t start = starts[std::size_t(i)];
        if (lines.lineStart(i) != start)
            return {"lineStart agrees with the lines", "line " + num(i) + " starts at " + num(lines.lineStart(i)) +
                                                           " in the list, at " + num(start) + " in the text"};
        if (i == n) break;
        const std::int64_t lf = starts[std::size_t(i) + 1] - 1;
        if (lines[i] != std::string_view(text).substr(std::size_t(start), std::size_t(lf - 1 - start)))
            return {"the whole text is the lines, each followed by CR LF", "line " + num(i) + " " +
                                                                              escaped(std::string(lines[i]))};
        if (lines.lineAt(start) != i || lines.lineAt(lf) != i)
            return {"lineAt agrees with the lines", "line " + num(i) + ": lineAt gives " + num(lines.lineAt(start)) +
                                                        " at its start, " + num(lines.lineAt(lf)) + " at its LF"};
    }
    // The place after the last CR LF belongs to line n, one past the last line.
    if (lines.lineAt(lines.textLength()) != n) return {"lineAt agrees with the lines", "at the end of the text"};
    return {};
}

std::pair<std::string, std::string> Driver::check(const Op& op, const std::string& text, bool textchanged) {
    const engine::tm& memo = e_.memo;
    const std::int32_t n = memo.lines.count();
    // Comes first because the rules below rely on the counts and offsets of the line list.
    if (auto broken = checkindex(text); !broken.first.empty()) return broken;

    const bool carried = memo.curline == carriedline_ && memo.curcol == carriedcol_;
    // Past a line's end the virtual space; a longer line up to the place after its last cell.
    const auto lastcolumn = [&](std::int32_t line) { return std::max(memo.pagecols + 1022, memo.cellcount(line)); };
    if (!carried && (memo.curline < 0 || memo.curline > n + memo.pagelines - 1 || memo.curcol < 0 ||
                     memo.curcol > lastcolumn(memo.curline)))
        return {"the cursor stays in the virtual space", ""};
    // The view is where the scroll bars can go, whether the cursor or the user moved them.
    const ScrollBar &v = e_.win.vertScrollBar(), &h = e_.win.horzScrollBar();
    if (memo.topline < 0 || memo.leftcol < 0 || std::int64_t(memo.topline) * memo.lineh > v.maximum() ||
        std::int64_t(memo.leftcol) * memo.cellw > h.maximum())
        return {"the view lies within the scroll ranges", ""};

    if (memo.hassel && !stale_) {
        // An end may stand just after a line's last cell, or at column 0 of line n, the end of the
        // text.
        const auto inside = [&](std::int32_t line, std::int32_t col) {
            return line >= 0 && col >= 0 && (line < n ? col <= memo.cellcount(line) : line == n && col == 0);
        };
        if (!inside(memo.selanchorline, memo.selanchorcol) || !inside(memo.selendline, memo.selendcol))
            return {"the selection's ends lie in the text", ""};
        if (memo.selanchorpos != memo.linearpos(memo.selanchorline, memo.selanchorcol) ||
            memo.selendpos != memo.linearpos(memo.selendline, memo.selendcol))
            return {"the selection's offsets are those of its ends", ""};
    }

    // Undo may go back to the text as it was loaded, which is unmodified again.
    if (textchanged && !memo.modified() && op.kind != Kind::Load && op.kind != Kind::New && op.kind != Kind::Undo &&
        op.kind != Kind::Redo)
        return {"a change of the text sets modified", ""};
    // Works one way only: a text edited back to its old content may still count as modified.
    if (!memo.modified() && text != unmodified_)
        return {"an unmodified text is the one last opened", "opened " + escaped(unmodified_)};

    // Letter and slot are both zero or both set. The range tests come before the table lookup, so
    // thai::azchoice is not asked about a letter or slot outside them.
    if ((memo.azletter == 0) != (memo.azchoice == 0) ||
        (memo.azletter != 0 && (!mode_.azmode || memo.azletter < 'A' || memo.azletter > 'Z' ||
                                memo.azletter == 'Q' || memo.azchoice > 8 ||
                                thai::azchoice(char(memo.azletter), memo.azchoice) == thai::emptyslot)))
        return {"a pending A..Z letter names a filled slot, in A..Z mode", ""};

    if (memo.dragging != (e_.win.pointer == Pointer::Drag))
        return {"the drag pointer shows exactly while a word is dragged", ""};

    // The horizontal range covers the longest line. Lines' bytes may widen it past their cells,
    // and a line shortened since the last measure may keep it wide; a measure, when new metrics
    // are set, narrows it to the lines' bytes at most.
    std::int32_t widest = lastcolumn(n);
    // Cells set the lower bound and bytes the upper one. With 80 page columns, a line of 1500
    // bytes in 1200 cells needs a range of at least 1202 cells and, just after a measure, at most
    // 1502.
    std::int64_t widestbytes = widest;
    for (std::int32_t i = 0; i < n; ++i) {
        widest = std::max(widest, lastcolumn(i));
        widestbytes = std::max<std::int64_t>(widestbytes, std::int64_t(memo.lines[i].size()));
    }
    const bool measured = op.kind == Kind::Resize || op.kind == Kind::Load || op.kind == Kind::New ||
                          op.kind == Kind::LargeFont || op.kind == Kind::CourierNew;
    if (v.range() != (std::int64_t(n) + memo.pagelines + 1) * memo.lineh ||
        h.range() < (std::int64_t(widest) + 2) * memo.cellw ||
        (measured && h.range() > (widestbytes + 2) * memo.cellw))
        return {"the scroll ranges follow the text and the page", ""};

    if (typedonly_) {
        const std::string order = typingorder();
        if (!order.empty()) return {"typed cells keep base, vowel mark, tone mark", order};
    }
    return {};
}

// What typing guarantees of every cell: marks only on a carrier, at most a vowel mark then a
// tone mark, or maitaikhu alone; no mark before a line's first base.
std::string Driver::typingorder() const {
    std::int32_t line = 0;
    std::size_t base = std::string::npos, marks = 0;  // the cell's base in text_ and its marks
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == '\r') {  // the line's CR LF
            // Steps over the LF, which checkindex has already shown to follow each CR.
            ++i;
            ++line;
            base = std::string::npos;
        } else if (!thai::markset.contains(c)) {
            base = i;
            marks = 0;
        } else {
            ++marks;
            // The first mark needs a carrier right before it, the second must be a tone mark after
            // a vowel mark, and a third fails whatever it is.
            const bool ok = base != std::string::npos &&
                            (marks == 1 ? thai::baseset.contains(text_[base])
                                        : marks == 2 && thai::vowelmarkset.contains(text_[i - 1]) && thai::toneset.contains(c));
            if (!ok) return "line " + num(line) + ": " + escaped(text_.substr(base == std::string::npos ? i : base, marks + 1));
        }
    }
    return {};
}

std::string Driver::state() const {
    const engine::tm& m = e_.memo;
    std::string s = "lines (" + num(m.lines.count()) + "):";
    // Twelve lines at most, so that a text of thousands does not bury the rest of the report.
    for (std::int32_t i = 0; i < std::min(m.lines.count(), 12); ++i) s += "\n  " + num(i) + ": " + escaped(std::string(m.lines[i]));
    if (m.lines.count() > 12) s += "\n  ...";
    s += "\ncursor (" + num(m.curline) + ", " + num(m.curcol) + "), top line " + num(m.topline) + ", left column " +
         num(m.leftcol) + ", page " + num(m.pagelines) + " lines x " + num(m.pagecols) + " columns, scale " + num(m.scale);
    s += "\nselection " + std::string(m.hassel ? "open" : "closed") + (stale_ ? " (kept over an edit)" : "") + ": anchor (" +
         num(m.selanchorline) + ", " + num(m.selanchorcol) + ") at " + num(m.selanchorpos) + ", end (" + num(m.selendline) +
         ", " + num(m.selendcol) + ") at " + num(m.selendpos) + (m.dragging ? ", word dragged" : "");
    s += "\nmodified " + num(m.modified()) + ", A..Z mode " + num(mode_.azmode) + ", Thai layout " + num(mode_.thaikbd) +
         ", pending letter " + num(m.azletter) + " slot " + num(m.azchoice);
    return s;
}

// An empty list passes. failure is written only when the result is false.
bool runops(const std::vector<Op>& ops, Failure& failure) {
    Driver d;
    for (const Op& op : ops)
        if (!d.step(op, failure)) return false;
    return true;
}

}  // namespace randomops
