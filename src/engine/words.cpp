// Word steps and the word pick. The steps give what a scan of the whole text gives, walking
// from the cursor's line outward instead of building it.
#include "engine/tm.h"
#include "thai/charsets.h"

namespace engine {

namespace {

bool inword(char c) { return thai::wordset.contains(c); }

}  // namespace

// The offsets come from the search, whose hits start on a line's bytes, never on its CR LF.
std::pair<std::int32_t, std::int32_t> tm::linearsplit(std::int64_t pos) const {
    const std::int32_t line = lines.lineAt(pos);
    return {line, std::int32_t(pos - lines.lineStart(line))};
}

std::size_t tm::cursorbyte() const {
    return std::min(std::size_t(linecellbyte(curline, curcol)) - 1, lines[curline].size());
}

void tm::wordright() {
    const std::int32_t n = lines.count();
    if (curline >= n) return;
    std::int32_t line = curline;
    std::string_view s = lines[line];
    std::size_t k = cursorbyte();
    while (k < s.size() && inword(s[k])) ++k;
    for (;;) {
        while (k < s.size() && !inword(s[k])) ++k;
        if (k < s.size()) break;
        if (++line >= n) return;  // no word after the cursor
        s = lines[line];
        k = 0;
    }
    gotopos(line, linebytecell(line, std::int32_t(k)));
}

void tm::wordleft() {
    const std::int32_t n = lines.count();
    std::int32_t line = std::min(curline, n);
    std::size_t k = curline < n ? cursorbyte() : 0;
    std::string_view s = lines[line];
    for (;;) {
        while (k > 0 && !inword(s[k - 1])) --k;
        if (k > 0 || line == 0) break;
        s = lines[--line];  // over the line break to the end of the line above
        k = s.size();
    }
    while (k > 0 && inword(s[k - 1])) --k;
    gotopos(line, linebytecell(line, std::int32_t(k)));
}

void tm::wordpick() {
    if (curline >= lines.count()) return;
    const std::string_view s = lines[curline];
    std::size_t i = std::size_t(linecellbyte(curline, curcol));  // 1-based: s[i - 1] is the clicked base
    if (i > s.size() || !inword(s[i - 1])) return;
    hidecursor();
    while (i > 0 && inword(s[i - 1])) --i;
    placecursor(curline, linebytecell(curline, std::int32_t(i)));
    selstart();
    while (i < s.size() && inword(s[i])) ++i;
    placecursor(curline, linebytecell(curline, std::int32_t(i)));
    selextend();
    dragging_ = true;
    owner->pointer = platform::Pointer::Drag;
    drawcursor();
}

}  // namespace engine
