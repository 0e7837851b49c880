#pragma once

#include <cstdint>
#include <string_view>

#include "engine/linelist.h"
#include "engine/textedit.h"

namespace engine {

// A bound on the cells of a document's longest line, for the horizontal scroll range. A line's
// byte count bounds its cells and costs nothing to read; a line shorter than `countable` bytes
// that would widen the bound has its cells counted instead. Lines no longer than `least` bytes
// are of no interest: the bound is never below it.
//
// The bound grows at once with every edit; an edit that removes bytes or breaks a line leaves it
// as it is, possibly too wide, until it is settled by a measure of every line, which a whole new
// text also gets. A measure counts the cells of the longest line only and bounds the others by
// their bytes, so that it reads little more than the lines' ends.
class WidestLine {
public:
    static constexpr std::int64_t countable = 16 << 10;

    explicit WidestLine(std::int64_t least) : least_(least), cells_(least) {}

    // Follows an edit of `lines`, told after it; true when the bound may have changed.
    bool edited(const LineList& lines, const TextEdit& edit);
    // The bound, measured first after a whole new text.
    std::int64_t cells(const LineList& lines);
    // Measures again if an edit since the last measure may have shortened the longest line.
    void settle(const LineList& lines);

private:
    void measure(const LineList& lines);
    // Takes in a line with these bytes; true when the bound grew.
    bool widen(std::string_view line);

    std::int64_t least_, cells_;
    bool known_ = false;  // false after a whole new text
    bool loose_ = false;  // bytes were removed or a line broken since the last measure
};

}  // namespace engine
