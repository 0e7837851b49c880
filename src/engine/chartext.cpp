/*
 * Turns a line and byte, or an offset in the whole text, into a character offset and back, and
 * finds the pieces around a character. The line list counts two bytes for each line end, so a
 * line's start less the line ends before it is its character offset. place() undoes offset() by
 * searching those starts, and bytes() and at() then read from the line it gives. Nothing is
 * cached, so each answer follows the line list as it stands.
 */
#include "engine/chartext.h"

#include <algorithm>

#include "thai/charsets.h"

namespace engine {

std::int64_t CharText::offset(int line, std::size_t byte) const {
    if (line >= lines_.count()) return count();
    const std::size_t length = lines_[line].size();
    // Lines "ab" and "c" start at whole-text bytes 0 and 4, so the c is character 4 - 1 = 3, after
    // a, b and one line feed.
    return lines_.lineStart(line) - line + std::int64_t(std::min(byte, length));
}

std::int64_t CharText::fromWhole(std::int64_t offset) const {
    offset = std::clamp<std::int64_t>(offset, 0, lines_.textLength());
    const int line = lines_.lineAt(offset);
    return this->offset(line, std::size_t(offset - lines_.lineStart(line)));
}

std::pair<int, std::size_t> CharText::place(std::int64_t offset) const {
    offset = std::clamp<std::int64_t>(offset, 0, count());
    if (offset == count()) return {lines_.count(), 0};
    // The last line that starts at or before the character: line starts, less one for each line
    // end before them, grow with the line.
    int low = 0, high = lines_.count() - 1;
    while (low < high) {
        // Rounded up so that low = mid moves on: with low 0 and high 1, rounding down would give 0
        // again and the loop would not end.
        const int mid = low + (high - low + 1) / 2;
        if (lines_.lineStart(mid) - mid <= offset)
            low = mid;
        else
            high = mid - 1;
    }
    return {low, std::size_t(offset - (lines_.lineStart(low) - low))};
}

std::string CharText::bytes(std::int64_t start, std::int64_t end) const {
    start = std::clamp<std::int64_t>(start, 0, count());
    end = std::clamp<std::int64_t>(end, start, count());
    std::string out;
    out.reserve(std::size_t(end - start));
    auto [line, byte] = place(start);
    // A start on a line feed takes no bytes in the first pass, only the line feed itself.
    for (std::int64_t left = end - start; left > 0; ++line, byte = 0) {
        const std::string_view s = lines_[line];
        const std::size_t take = std::min<std::size_t>(s.size() - byte, std::size_t(left));
        out.append(s.substr(byte, take));
        left -= std::int64_t(take);
        if (left > 0) {
            out += '\n';
            --left;
        }
    }
    return out;
}

CharText::Span CharText::at(std::int64_t offset, Unit unit) const {
    offset = std::clamp<std::int64_t>(offset, 0, count());
    if (offset == count()) return {offset, offset};
    const auto [line, byte] = place(offset);
    const std::string_view s = lines_[line];
    const std::int64_t first = offset - std::int64_t(byte);
    if (unit == Unit::Line) return {first, first + std::int64_t(s.size()) + 1};
    if (byte == s.size()) return {offset, offset + 1};
    std::size_t from = byte, to = byte + 1;
    // Marks at the start of a line, with no base before them, form a piece of their own from byte
    // 0.
    if (unit == Unit::Cell) {
        while (from > 0 && thai::markset.contains(s[from])) --from;
        while (to < s.size() && thai::markset.contains(s[to])) ++to;
    } else {
        const bool word = thai::wordset.contains(s[byte]);
        while (from > 0 && thai::wordset.contains(s[from - 1]) == word) --from;
        while (to < s.size() && thai::wordset.contains(s[to]) == word) ++to;
    }
    return {first + std::int64_t(from), first + std::int64_t(to)};
}

CharText::Span CharText::before(std::int64_t offset, Unit unit) const {
    const Span here = at(offset, unit);
    // At the text's end the piece here is empty and starts at count(), so this gives the last
    // piece.
    return here.start == 0 ? Span{0, 0} : at(here.start - 1, unit);
}

CharText::Span CharText::after(std::int64_t offset, Unit unit) const {
    const Span here = at(offset, unit);
    return here.end >= count() ? Span{count(), count()} : at(here.end, unit);
}

}  // namespace engine
