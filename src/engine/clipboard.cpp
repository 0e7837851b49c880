// Operations on the selected text and through the clipboard.
#include <algorithm>

#include "engine/tm.h"

namespace engine {

namespace {

// Ordered ends that run from inside line l1 to the start of the next line.
bool tonextline(std::int32_t l1, std::int32_t l2, std::int32_t c2) { return l2 == l1 + 1 && c2 == 0; }

}  // namespace

bool tm::selends(std::int32_t& line1, std::int32_t& line2, std::int32_t& column1, std::int32_t& column2) const {
    if (!hassel) return false;
    line1 = selanchorline;
    line2 = selendline;
    column1 = selanchorcol;
    column2 = selendcol;
    return orderends(line1, line2, column1, column2);
}

std::string tm::seltext() const {
    std::int32_t l1, l2, c1, c2;
    if (!selends(l1, l2, c1, c2) || l1 >= lines.count()) return {};
    if (tonextline(l1, l2, c2)) {
        // Up to the start of the next line: the rest of the first line.
        const std::string_view s = lines[l1];
        const std::size_t from = std::size_t(linecellbyte(l1, c1)) - 1;
        return from < s.size() ? std::string(s.substr(from)) : std::string();
    }
    if (l1 != l2) return {};
    const std::string_view s = lines[l1];
    const std::size_t from = std::size_t(linecellbyte(l1, c1)) - 1, to = std::size_t(linecellbyte(l1, c2)) - 1;
    return from < s.size() ? std::string(s.substr(from, std::min(to, s.size()) - from)) : std::string();
}

void tm::selfirstline() {
    std::int32_t l1, l2, c1, c2;
    if (selends(l1, l2, c1, c2) && l1 < lines.count() && tonextline(l1, l2, c2)) placecursor(l1, curcol);
}

bool tm::selrange(std::int64_t& start, std::int64_t& length) const {
    start = std::min(selanchorpos, selendpos);
    length = std::max(selanchorpos, selendpos) - start;
    return length > 0 && hassel;
}

void tm::copyrange(std::int64_t start, std::int64_t length) {
    host_->clipboard().setText(lines.slice(start, length));
}

void tm::deleterange(std::int64_t start, std::int64_t length) {
    dragging_ = false;
    owner->pointer = platform::Pointer::IBeam;
    lines.replaceRange(start, length, {});
    if (lines.count() == 0) lines.add("");
    seldrop();
    if (selanchorpos < selendpos)
        gotopos(selanchorline, selanchorcol);
    else
        gotopos(selendline, selendcol);
    paintedits();
    // Cells after the cursor that kept their bytes lose the selection's look too.
    paintspan(curline, curline, curcol, curcol + pagecols + 1);
    drawcursor();
}

void tm::copysel() {
    std::int64_t start, length;
    if (selrange(start, length)) copyrange(start, length);
}

void tm::cutsel() {
    const Action action(*this, false);
    std::int64_t start, length;
    if (!selrange(start, length)) return;
    copyrange(start, length);
    deleterange(start, length);
}

void tm::deletesel() {
    const Action action(*this, false);
    std::int64_t start, length;
    if (selrange(start, length)) deleterange(start, length);
}

void tm::replacesel(std::string_view text) {
    const Action action(*this, false);
    deletesel();
    while (lines.count() <= curline) lines.add("");  // below the text: keep what is inserted
    const std::size_t at = std::min(std::size_t(linecellbyte(curline, curcol)) - 1, lines[curline].size());
    lines.replaceInLine(curline, at, 0, text);
    paintedits();
    drawcursor();
}

void tm::paste() {
    if (!host_->clipboard().hasText()) return;
    const Action action(*this, false);
    selclear();
    while (lines.count() <= curline) lines.add("");
    // The line filled with spaces up to the cursor cell, an empty one given a space at least.
    const std::size_t length = lines[curline].size();
    const auto p = std::size_t(linecellbyte(curline, curcol));
    lines.replaceInLine(curline, length, 0, std::string(p > length ? p - length : 0, ' '));
    lines.replaceRange(linearpos(curline, curcol), 0, host_->clipboard().text());
    paintedits();
    drawcursor();
}

}  // namespace engine
