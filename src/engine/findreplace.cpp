// Find and Replace of a needle given by the window, in the whole text of the document.
#include <algorithm>

#include "engine/findbytes.h"
#include "engine/tm.h"
#include "thai/charsets.h"

namespace engine {

namespace {

constexpr auto npos = std::string_view::npos;

// The bytes of one line: no line break, and no NUL, which would end the whole text.
bool oneline(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) == npos; }

// Calls `hit(block, offset, at)` for each occurrence that lies within [from, to) of the whole
// text, left to right and without overlap, at byte `at` of the block that starts at `offset`,
// until it returns false. As the needle holds no line break, an occurrence lies within a line
// and so within a block.
template <typename Hit>
void occurrences(const LineList& lines, std::string_view needle, bool matchcase, std::int64_t from, std::int64_t to, Hit hit) {
    lines.forEachBlock(lines.lineAt(from), [&](std::string_view block, std::int64_t offset) {
        if (offset >= to) return false;
        const std::size_t end = std::size_t(std::min<std::int64_t>(to - offset, std::int64_t(block.size())));
        for (std::size_t at = std::size_t(std::max<std::int64_t>(from - offset, 0)); at < end; at += needle.size()) {
            const std::size_t found = findbytes(block.substr(at, end - at), needle, matchcase);
            if (found == npos) break;
            at += found;
            if (!hit(block, offset, at)) return false;
        }
        return true;
    });
}

// The first occurrence within [from, to), or -1.
std::int64_t firstin(const LineList& lines, std::string_view needle, bool matchcase, std::int64_t from, std::int64_t to) {
    std::int64_t first = -1;
    occurrences(lines, needle, matchcase, from, to, [&](std::string_view, std::int64_t offset, std::size_t at) {
        first = offset + std::int64_t(at);
        return false;
    });
    return first;
}

// The last occurrence within [from, to), or -1: the blocks from the one that holds the byte
// before `to` back to the one that holds `from`.
std::int64_t lastin(const LineList& lines, std::string_view needle, bool matchcase, std::int64_t from, std::int64_t to) {
    std::int64_t last = -1;
    for (std::int64_t end = std::min(to, lines.textLength()); last < 0 && end > from;) {
        lines.forEachBlock(lines.lineAt(end - 1), [&](std::string_view block, std::int64_t offset) {
            const std::size_t lo = std::size_t(std::max<std::int64_t>(from - offset, 0));
            const std::size_t found = rfindbytes(block.substr(lo, std::size_t(end - offset) - lo), needle, matchcase);
            if (found != npos) last = offset + std::int64_t(lo + found);
            end = offset;
            return false;
        });
    }
    return last;
}

// The cells that an occurrence of `length` bytes at byte `off` of line `line` covers: from the
// cell of its first byte (a mark belongs to the cell before it) to the cell after its last.
std::pair<std::int32_t, std::int32_t> cellsof(const tm& memo, std::int32_t line, std::int32_t off, std::size_t length) {
    const bool mark = thai::markset.contains(memo.lines[line][std::size_t(off)]);
    return {std::max(memo.linebytecell(line, off) - (mark ? 1 : 0), 0), memo.linebytecell(line, off + std::int32_t(length))};
}

}  // namespace

void tm::selecthit(std::int64_t hit, std::size_t length) {
    const auto [line, off] = linearsplit(hit);
    const auto [first, last] = cellsof(*this, line, off, length);
    selectspan(line, first, line, last);
}

Found tm::findnext(std::string_view needle, const FindOptions& options) {
    if (needle.empty() || !oneline(needle)) return Found::none;
    const auto [line, column] = cursorpoint();
    const std::int64_t after = hassel ? std::max(selanchorpos, selendpos) : linearpos(line, column);
    const std::int64_t end = lines.textLength();
    Found found = Found::found;
    std::int64_t hit = firstin(lines, needle, options.matchcase, after, end);
    if (hit < 0) {
        found = Found::wrapped;
        hit = firstin(lines, needle, options.matchcase, 0, std::min(after + std::int64_t(needle.size()) - 1, end));
    }
    if (hit < 0) return Found::none;
    selecthit(hit, needle.size());
    return found;
}

Found tm::findprev(std::string_view needle, const FindOptions& options) {
    if (needle.empty() || !oneline(needle)) return Found::none;
    const auto [line, column] = cursorpoint();
    const std::int64_t before = hassel ? std::min(selanchorpos, selendpos) : linearpos(line, column);
    Found found = Found::found;
    std::int64_t hit = lastin(lines, needle, options.matchcase, 0, before);
    if (hit < 0) {
        found = Found::wrapped;
        hit = lastin(lines, needle, options.matchcase, std::max<std::int64_t>(before - std::int64_t(needle.size()) + 1, 0), lines.textLength());
    }
    if (hit < 0) return Found::none;
    selecthit(hit, needle.size());
    return found;
}

Replaced tm::replace(std::string_view needle, std::string_view replacement, const FindOptions& options) {
    Replaced done;
    if (needle.empty() || !oneline(needle) || !oneline(replacement)) return done;
    std::int64_t start, length;
    // The selection is an occurrence when it is the cells that finding one in it would select.
    const std::int64_t hit = selrange(start, length) ? firstin(lines, needle, options.matchcase, start, start + length) : -1;
    if (hit >= 0) {
        const auto [line, off] = linearsplit(hit);
        const auto [first, last] = cellsof(*this, line, off, needle.size());
        done.replaced = linearpos(line, first) == start && linearpos(line, last) == start + length;
        if (done.replaced) {
            const Action action(*this, false);
            hidecursor();
            selclear();
            lines.replaceInLine(line, std::size_t(off), needle.size(), replacement);
            paintedits();
            gotopos(line, linebytecell(line, off + std::int32_t(replacement.size())));
            drawcursor();
        }
    }
    done.next = findnext(needle, options);
    return done;
}

std::int64_t tm::replaceall(std::string_view needle, std::string_view replacement, const FindOptions& options) {
    if (needle.empty() || !oneline(needle) || !oneline(replacement)) return 0;
    std::int64_t from = 0, to = lines.textLength();
    if (options.insel) {
        std::int64_t length;
        if (!selrange(from, length)) return 0;
        to = from + length;
    }
    // A first pass finds the span from the first occurrence to the end of the last and their
    // number, so that the span's replaced text is built at its size in the second.
    std::int64_t first = -1, last = 0, count = 0;
    occurrences(lines, needle, options.matchcase, from, to, [&](std::string_view, std::int64_t offset, std::size_t at) {
        last = offset + std::int64_t(at + needle.size());
        if (first < 0) first = last - std::int64_t(needle.size());
        ++count;
        return true;
    });
    if (count == 0) return 0;
    std::string span;
    span.reserve(std::size_t(last - first + count * (std::int64_t(replacement.size()) - std::int64_t(needle.size()))));
    std::int64_t copied = first;  // the text before this offset is in `span`
    occurrences(lines, needle, options.matchcase, first, last, [&](std::string_view block, std::int64_t offset, std::size_t at) {
        if (copied < offset) {  // the bytes since the last occurrence began in an earlier block
            span += lines.slice(copied, offset - copied);
            copied = offset;
        }
        span.append(block.substr(std::size_t(copied - offset), at - std::size_t(copied - offset)));
        span.append(replacement);
        copied = offset + std::int64_t(at + needle.size());
        return true;
    });
    const Action action(*this, false);
    hidecursor();
    selclear();
    lines.replaceRange(first, last - first, span);
    paintedits();
    const auto [line, column] = cursorpoint();
    gotopos(line, column);
    drawcursor();
    return count;
}

}  // namespace engine
