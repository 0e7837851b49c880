// Typing one code at the cursor under the Thai ordering rules.
#include <algorithm>

#include "engine/placemark.h"
#include "engine/tm.h"
#include "engine/trim.h"
#include "thai/charsets.h"

namespace engine {

namespace {

constexpr std::size_t fullLine = 1024;

// Stores in line `index` what typing makes of it: the line padded with spaces to at least `to`
// bytes, bytes [from, to) replaced by `window`, trailing blanks trimmed. Only the bytes that
// change are edited, so the cost follows the window, not the line.
void storetyped(LineList& lines, int index, std::size_t from, std::size_t to, std::string window) {
    const std::string_view s = lines[index];
    const std::size_t length = s.size(), kept = trimmedend(s, length);
    if (to < kept) {
        // A byte that is no blank stays after the window: the trim takes only the line's own
        // trailing blanks.
        if (kept < length) lines.replaceInLine(index, kept, length - kept, {});
        lines.replaceInLine(index, from, to - from, window);
        return;
    }
    // Only blanks follow the window: the line ends with what the window leaves.
    const std::size_t start = std::min(from, length);
    window.insert(0, from - start, ' ');
    trimright(window);
    const std::size_t end = window.empty() ? trimmedend(s, start) : start;
    lines.replaceInLine(index, end, length - end, window);
}

}  // namespace

void tm::typechar(std::uint8_t code) {
    const Action action(*this, true);
    if (curline < lines.count() && lines[curline].size() == fullLine) return;
    if (!thai::thaikeys.contains(code) && !thai::glyphset.contains(code)) return;
    hidecursor();
    selclear();
    while (lines.count() <= curline) lines.add("");
    const auto p = std::size_t(linecellbyte(curline, curcol));
    const bool mark = thai::markset.contains(code);
    // What typing changes: the bytes of the cell before the cursor for a mark, none for a base.
    const std::size_t from = mark ? std::max<std::size_t>(p, 3) - 3 : p - 1, to = p - 1;
    std::string window(lines[curline].substr(std::min(from, lines[curline].size()), to - from));
    window.resize(to - from, ' ');  // past the line's end: the spaces it is filled with
    if (!mark) {
        window += char(code);
    } else if (curcol > 0) {
        // A mark at column 0 has no cell to go on and is refused like one after a non-carrier.
        placemark(window, p - from, code);
    }
    storetyped(lines, curline, from, to, std::move(window));
    paintedits();
    if (!mark) gotopos(curline, curcol + 1);
    drawcursor();
}

void tm::removebefore(std::int32_t n) {
    const Action action(*this, false);
    if (curline >= lines.count() || n <= 0) return;
    const std::size_t p = cursorbyte(), from = p - std::min(p, std::size_t(n));
    if (from == p) return;
    hidecursor();
    selclear();
    const std::int32_t column = linebytecell(curline, std::int32_t(from));
    // At the line's end the blanks the removal leaves there go too, as typing trims them.
    const std::size_t start = p == lines[curline].size() ? trimmedend(lines[curline], from) : from;
    lines.replaceInLine(curline, start, p - start, {});
    paintedits();
    gotopos(curline, column);
    drawcursor();
}

}  // namespace engine
