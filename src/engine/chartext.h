#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/linelist.h"

namespace engine {

// The text as a screen reader counts it: one character for each byte of a line and one line feed
// for each line end, the last line's included. Every answer reads only the lines it is about, so
// asking costs the same in a one-line and in a million-line text.
class CharText {
public:
    explicit CharText(const LineList& lines) : lines_(lines) {}

    // A piece of the text, from `start` up to `end`, excluded.
    struct Span {
        std::int64_t start = 0, end = 0;
        bool operator==(const Span&) const = default;
    };
    // What a piece is made of: a cell (a base with the marks on it; a line feed alone), a word
    // (a run of word characters, or of the other characters between them within a line; a line
    // feed alone) or a line with its line feed.
    enum class Unit { Cell, Word, Line };

    std::int64_t count() const { return lines_.textLength() - lines_.count(); }
    // The character of byte `byte` of line `line`, the line feed for a byte past the line's end.
    std::int64_t offset(int line, std::size_t byte) const;
    // The character of a whole-text offset (each line followed by CR LF): its CR and LF both
    // give the line feed.
    std::int64_t fromWhole(std::int64_t offset) const;
    // The line and byte of a character, clamped to the text; the line feed is the byte just past
    // the line's end, and count() is (lines, 0).
    std::pair<int, std::size_t> place(std::int64_t offset) const;
    // The characters from `start` to `end` as TIS-620 bytes, a line end as '\n'; clamped.
    std::string bytes(std::int64_t start, std::int64_t end) const;

    // The piece holding character `offset`, the one before it and the one after it; an empty
    // span at the text's end when there is none.
    Span at(std::int64_t offset, Unit unit) const;
    Span before(std::int64_t offset, Unit unit) const;
    Span after(std::int64_t offset, Unit unit) const;

private:
    const LineList& lines_;
};

}  // namespace engine
