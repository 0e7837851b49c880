#include "engine/cellindex.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "thai/charsets.h"

namespace engine {

namespace {

using Checkpoint = CellIndex::Checkpoint;
using Span = CellIndex::Span;

// 1 for a byte that begins a cell, 0 for a mark; made on first use, after the character sets.
const std::array<std::uint8_t, 256>& baseTable() {
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int c = 0; c < 256; ++c) t[std::size_t(c)] = !thai::markset.contains(std::uint8_t(c));
        return t;
    }();
    return table;
}

std::int64_t bases(std::string_view s) {
    const auto& base = baseTable();
    std::int64_t n = 0;
    for (char c : s) n += base[std::uint8_t(c)];
    return n;
}

std::string_view bytes(std::string_view s, std::int64_t from, std::int64_t to) {
    return s.substr(std::size_t(from), std::size_t(to - from));
}

// The last checkpoint at or before byte `pos`.
template <typename Points>
auto before(Points& points, std::int64_t pos) {
    return std::upper_bound(points.begin(), points.end(), pos,
                            [](std::int64_t p, const Checkpoint& c) { return p < c.byte; }) -
           1;
}

// The cells before byte `pos` of `text`, which `span` indexes.
std::int64_t cellsBefore(const Span& span, std::string_view text, std::int64_t pos) {
    const Checkpoint& c = *before(span.points, pos);
    return c.cells + bases(bytes(text, c.byte, pos));
}

// Adds checkpoints `step` bytes apart after `from` and before byte `to` of `text`; returns the
// cells before `to`.
std::int64_t fill(std::vector<Checkpoint>& out, std::string_view text, Checkpoint from, std::int64_t to, std::int64_t step) {
    for (std::int64_t next = from.byte + step; next < to; next += step) {
        from = {next, from.cells + bases(bytes(text, from.byte, next))};
        out.push_back(from);
    }
    return from.cells + bases(bytes(text, from.byte, to));
}

Span scan(std::string_view text, std::int64_t step) {
    Span s;
    s.points.push_back({0, 0});
    s.length = std::int64_t(text.size());
    s.cells = fill(s.points, text, {0, 0}, s.length, step);
    return s;
}

// Bytes that enter a line whole, with no checkpoint inside.
Span piece(std::string_view bytes) { return {{{0, 0}}, std::int64_t(bytes.size()), bases(bytes)}; }

// Appends `next` to `span`.
void append(Span& span, const Span& next) {
    for (const Checkpoint& c : next.points) {
        const Checkpoint moved{c.byte + span.length, c.cells + span.cells};
        if (moved.byte > span.points.back().byte) span.points.push_back(moved);
    }
    span.length += next.length;
    span.cells += next.cells;
}

// Bytes [0, pos) of `text`, from its index `span` or, when it has none, by a scan of a head
// shorter than `scanned`.
std::optional<Span> head(const Span* span, std::string_view text, std::int64_t pos, std::int64_t scanned) {
    if (span) {
        Span h;
        h.points.assign(span->points.begin(), before(span->points, pos) + 1);
        h.length = pos;
        h.cells = cellsBefore(*span, text, pos);
        return h;
    }
    if (pos < scanned) return piece(text.substr(0, std::size_t(pos)));
    return std::nullopt;
}

// The bytes of an old line from `from` on, which had `cells` cells before them, now at `to` of
// `text`: from the old line's index `span` or, when it had none, by a scan of a tail shorter
// than `scanned`.
std::optional<Span> tail(const Span* span, std::int64_t from, std::int64_t cells, std::string_view text, std::int64_t to,
                         std::int64_t scanned) {
    if (span) {
        Span t{{{0, 0}}, span->length - from, span->cells - cells};
        for (auto c = before(span->points, from) + 1; c != span->points.end(); ++c)
            t.points.push_back({c->byte - from, c->cells - cells});
        return t;
    }
    if (std::int64_t(text.size()) - to < scanned) return piece(text.substr(std::size_t(to)));
    return std::nullopt;
}

// Cuts again the pieces about bytes [from, to] of `text`, which `span` indexes, that grew past
// two steps.
void refine(Span& span, std::string_view text, std::int64_t from, std::int64_t to, std::int64_t step) {
    auto& points = span.points;
    const auto first = before(points, from);
    const auto last =
        std::lower_bound(first + 1, points.end(), to, [](const Checkpoint& c, std::int64_t p) { return c.byte < p; });
    const std::int64_t end = last == points.end() ? span.length : last->byte;
    if (end - first->byte <= 2 * step) return;
    std::vector<Checkpoint> fresh;
    fill(fresh, text, *first, end, step);
    points.insert(points.erase(first + 1, last), fresh.begin(), fresh.end());
}

// Whether every CR in `s` comes before an LF and every LF after a CR: an edit's record that
// splits no line end.
bool wholeLineEnds(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n')) return false;
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
    }
    return true;
}

// The bytes before the first line end and after the last one.
std::string_view firstLine(std::string_view s) { return s.substr(0, s.find('\r')); }
std::string_view lastLine(std::string_view s) { return s.substr(s.rfind('\n') + 1); }

}  // namespace

std::vector<CellIndex::Line>::iterator CellIndex::at(int line) {
    return std::lower_bound(lines_.begin(), lines_.end(), line, [](const Line& l, int i) { return l.index < i; });
}

const CellIndex::Span* CellIndex::find(std::string_view text, int line, std::int64_t reach) {
    if (std::int64_t(text.size()) < longLine_) return nullptr;
    auto it = at(line);
    if (it != lines_.end() && it->index == line) return &it->span;
    if (reach < longLine_) return nullptr;
    return &lines_.insert(it, Line{line, scan(text, step_)})->span;
}

std::int32_t CellIndex::cellcount(std::string_view text, int line) {
    const Span* span = find(text, line, std::int64_t(text.size()));
    return std::int32_t(span ? span->cells : bases(text));
}

std::int32_t CellIndex::cellbyte(std::string_view text, int line, std::int32_t n) {
    if (n < 0) return n + 1;
    Checkpoint from{0, 0};
    if (const Span* span = find(text, line, n)) {
        if (n >= span->cells) return std::int32_t(span->length + 1 + (n - span->cells));
        from = *(std::upper_bound(span->points.begin(), span->points.end(), std::int64_t(n),
                                  [](std::int64_t c, const Checkpoint& p) { return c < p.cells; }) -
                 1);
    }
    // Cell n begins at the (n + 1)th base byte; past the last one, one byte a cell.
    std::int64_t rest = n - from.cells;
    const auto& base = baseTable();
    for (auto i = std::size_t(from.byte); i < text.size(); ++i)
        if (base[std::uint8_t(text[i])] && rest-- == 0) return std::int32_t(i + 1);
    return std::int32_t(std::int64_t(text.size()) + 1 + rest);
}

std::int32_t CellIndex::bytecell(std::string_view text, int line, std::int32_t n) {
    if (n <= 0) return 0;
    const Span* span = find(text, line, n);
    if (n > std::int64_t(text.size())) return std::int32_t((span ? span->cells : bases(text)) + 1);
    return std::int32_t(span ? cellsBefore(*span, text, n) : bases(text.substr(0, std::size_t(n))));
}

void CellIndex::edited(const LineList& lines, const TextEdit& edit) {
    if (edit.whole) {
        lines_.clear();
        return;
    }
    const int removedEnds = int(TextEdit::breaks(edit.removed)), insertedEnds = int(TextEdit::breaks(edit.inserted));
    const auto first = at(edit.line);
    const auto last = at(edit.line + removedEnds + 1);
    std::vector<Line> touched(std::make_move_iterator(first), std::make_move_iterator(last));
    for (auto it = lines_.erase(first, last); it != lines_.end(); ++it) it->index += insertedEnds - removedEnds;
    if (touched.empty()) return;
    if (!wholeLineEnds(edit.removed) || !wholeLineEnds(edit.inserted)) {
        lines_.erase(at(edit.line), lines_.end());  // no telling which lines these are now
        return;
    }
    const Line* head = touched.front().index == edit.line ? &touched.front() : nullptr;
    const Line* tail = touched.back().index == edit.line + removedEnds ? &touched.back() : nullptr;
    rebuild(lines, edit, head, tail);
}

void CellIndex::rebuild(const LineList& lines, const TextEdit& edit, const Line* headLine, const Line* tailLine) {
    const int line = edit.line, lastIndex = line + int(TextEdit::breaks(edit.inserted));
    const bool joins = edit.removed.find('\n') != std::string::npos, splits = lastIndex > line;
    const std::string_view text = lines[line], lastText = lines[lastIndex];
    const std::int64_t pos = edit.offset - lines.lineStart(line);
    std::optional<Span> front = head(headLine ? &headLine->span : nullptr, text, pos, longLine_);
    // The old last line's bytes after the edit: where they began then and now, and the cells
    // before them then.
    const std::int64_t from = joins ? std::int64_t(lastLine(edit.removed).size()) : pos + std::int64_t(edit.removed.size());
    const std::int64_t to = splits ? std::int64_t(lastLine(edit.inserted).size()) : pos + std::int64_t(edit.inserted.size());
    const std::int64_t cells = joins ? bases(lastLine(edit.removed)) : (front ? front->cells : 0) + bases(edit.removed);
    std::optional<Span> back = tail(tailLine ? &tailLine->span : nullptr, from, cells, lastText, to, longLine_);
    if (!splits) {
        if (!front || !back) return;
        append(*front, piece(edit.inserted));
        append(*front, *back);
        keep(lines, line, std::move(*front), pos, to);
        return;
    }
    if (front) {
        append(*front, piece(firstLine(edit.inserted)));
        const std::int64_t end = front->length;
        keep(lines, line, std::move(*front), pos, end);
    }
    if (back) {
        Span s = piece(lastLine(edit.inserted));
        append(s, *back);
        keep(lines, lastIndex, std::move(s), 0, to);
    }
}

void CellIndex::keep(const LineList& lines, int line, Span span, std::int64_t from, std::int64_t to) {
    if (span.length < longLine_) return;
    refine(span, lines[line], from, to, step_);
    lines_.insert(at(line), Line{line, std::move(span)});
}

}  // namespace engine
