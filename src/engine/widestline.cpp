#include "engine/widestline.h"

#include <algorithm>
#include <cstring>

#include "thai/charsets.h"

namespace engine {

namespace {

// Calls `visit` for each of the lines of `text`, each followed by CR LF, that is longer than
// `*least`, which `visit` may raise. A stretch of *least + 2 bytes that holds a line end ends
// only lines no longer than that, so it is passed over with one look for its last line end.
template <typename Visit>
void longlines(std::string_view text, const std::int64_t* least, Visit visit) {
    const char* const end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
        const std::size_t reach = std::size_t(std::min<std::int64_t>(*least + 2, end - p));
        if (const void* lf = memrchr(p, '\n', reach)) {
            p = static_cast<const char*>(lf) + 1;
            continue;
        }
        const auto* lf = static_cast<const char*>(std::memchr(p + reach, '\n', std::size_t(end - p) - reach));
        if (!lf) lf = end;
        visit(std::string_view(p, std::size_t(std::max<std::ptrdiff_t>(lf - p - 1, 0))));
        p = lf + 1;
    }
}

// What a line of these bytes adds to the bound: its cells, or for a long one its bytes.
std::int64_t bound(std::string_view line) {
    if (std::int64_t(line.size()) >= WidestLine::countable) return std::int64_t(line.size());
    return std::count_if(line.begin(), line.end(), [](char c) { return !thai::markset.contains(c); });
}

}  // namespace

bool WidestLine::widen(std::string_view line) {
    if (std::int64_t(line.size()) <= cells_) return false;
    const std::int64_t cells = bound(line);
    if (cells <= cells_) return false;
    cells_ = cells;
    return true;
}

bool WidestLine::edited(const LineList& lines, const TextEdit& edit) {
    if (edit.whole) {
        known_ = false;
        return true;
    }
    // Removed bytes and a new line break both may shorten a line.
    if (!edit.removed.empty() || edit.lastLine() > edit.line) loose_ = true;
    if (!known_) return false;
    // The first and last lines the edit touched; the lines between are whole in what it inserted.
    bool wider = widen(lines[edit.line]);
    if (edit.lastLine() > edit.line) wider = widen(lines[edit.lastLine()]) || wider;
    if (edit.lastLine() > edit.line + 1) {
        const std::string_view inserted = edit.inserted;
        const std::size_t first = inserted.find('\n') + 1, last = inserted.rfind('\n');
        longlines(inserted.substr(first, last + 1 - first), &cells_, [&](std::string_view line) { wider = widen(line) || wider; });
    }
    return wider;
}

std::int64_t WidestLine::cells(const LineList& lines) {
    if (!known_) measure(lines);
    return cells_;
}

void WidestLine::settle(const LineList& lines) {
    if (loose_ || !known_) measure(lines);
}

void WidestLine::measure(const LineList& lines) {
    // The longest line and the length of the next longest, which bounds all the others. Lengths
    // come from where the lines start: the bytes of a large text are not read.
    std::string_view longest;
    std::int64_t next = least_;
    lines.forEachBlockLines([&](std::string_view block, std::span<const std::uint32_t> starts) {
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : block.size();
            const std::size_t length = end - starts[k] - 2;
            if (std::int64_t(length) <= next) continue;
            next = std::min(length, longest.size());
            if (length > longest.size()) longest = block.substr(starts[k], length);
            next = std::max(next, least_);
        }
    });
    cells_ = std::max({least_, next, longest.empty() ? 0 : bound(longest)});
    known_ = true;
    loose_ = false;
}

}  // namespace engine
