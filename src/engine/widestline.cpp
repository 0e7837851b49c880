#include "engine/widestline.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// The larger of `least` and the longest of the lines of `text`, each followed by CR LF. A
// stretch of `least` + 2 bytes that holds a line end ends only lines no longer than `least`, so
// it is passed over with one look for its last line end.
std::int64_t longest(std::string_view text, std::int64_t least) {
    const char* const end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
        const std::size_t reach = std::size_t(std::min<std::int64_t>(least + 2, end - p));
        if (const void* lf = memrchr(p, '\n', reach)) {
            p = static_cast<const char*>(lf) + 1;
            continue;
        }
        const auto* lf = static_cast<const char*>(std::memchr(p + reach, '\n', std::size_t(end - p) - reach));
        if (!lf) lf = end;
        least = std::max<std::int64_t>(least, lf - p - 1);
        p = lf + 1;
    }
    return least;
}

}  // namespace

bool WidestLine::edited(const LineList& lines, const TextEdit& edit) {
    if (edit.whole) {
        known_ = false;
        return true;
    }
    // Removed bytes and a new line break both may shorten a line.
    if (!edit.removed.empty() || edit.lastLine() > edit.line) loose_ = true;
    if (!known_) return false;
    // The first and last lines the edit touched; the lines between are whole in what it inserted.
    std::int64_t most = std::int64_t(std::max(lines[edit.line].size(), lines[edit.lastLine()].size()));
    if (edit.lastLine() > edit.line + 1) {
        const std::string_view inserted = edit.inserted;
        const std::size_t first = inserted.find('\n') + 1, last = inserted.rfind('\n');
        most = longest(inserted.substr(first, last + 1 - first), most);
    }
    if (most <= bytes_) return false;
    bytes_ = most;
    return true;
}

std::int64_t WidestLine::cells(const LineList& lines) {
    if (!known_) measure(lines);
    return bytes_;
}

void WidestLine::settle(const LineList& lines) {
    if (loose_ || !known_) measure(lines);
}

void WidestLine::measure(const LineList& lines) {
    bytes_ = least_;
    lines.forEachBlock(0, [this](std::string_view block, std::int64_t) {
        bytes_ = longest(block, bytes_);
        return true;
    });
    known_ = true;
    loose_ = false;
}

}  // namespace engine
