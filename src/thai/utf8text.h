#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "thai/textformat.h"

namespace thai {

// A UTF-8 file with a character that has no byte: the first such, and its 1-based line.
struct Unholdable {
    std::string character;  // its UTF-8
    std::size_t line;
};

// Reads a file's bytes, a piece at a time, as UTF-8 whose every character TIS-620 holds, writing
// the bytes of those characters. As in reading any text, the text ends at its first NUL and what
// follows is never looked at. Reading stops at the first byte that breaks UTF-8, so that a
// TIS-620 file costs no more than its first Thai byte, and at the first character without a byte.
class Utf8Reader {
public:
    // Reading until the text ends, or until a character without a byte; then Checking that the
    // rest is UTF-8 too, for only then is that character worth telling of.
    enum class State { Reading, Checking, Ended, NotUtf8, Unholdable };

    // Reading from the file's start, where a byte-order mark may stand, or from within it.
    explicit Utf8Reader(bool fileStart = true) : started_(!fileStart) {}

    // Converts the characters that begin in the first `room` bytes of `in`, dropping them from
    // it, and returns how many bytes it wrote at `out` (at most `room`); it returns as soon as it
    // starts Checking, and what it writes then counts for nothing. A character cut by the end of
    // `in` stays there for the next piece, unless `last` says the file ends with it.
    std::size_t take(std::string_view& in, std::size_t room, bool last, char* out);

    State state() const { return state_; }
    // Once ended: how the file wrote its text; TIS-620 for ASCII alone without a byte-order mark,
    // whose bytes mean the same either way.
    std::optional<TextFormat> form() const;
    // Takes on what `rest` found of the rest of the file, read from where this one ended at the
    // end of what it was given: the two have read the file as one reader would have.
    void follow(const Utf8Reader& rest);
    // From Checking on: the character without a byte, in UTF-8.
    const std::string& unholdable() const { return unholdable_; }
    // Whether what was written so far is empty or ends with a line end, so that what comes next
    // begins a line.
    bool atLineStart() const { return lineEnds_.atLineStart(); }

private:
    void noteWritten(const char* from, const char* to);

    State state_ = State::Reading;
    bool started_ = false;
    bool bom_ = false;
    LineEnds lineEnds_;  // of what was written
    std::uint64_t taken_ = 0, written_ = 0;  // bytes after the byte-order mark, and those written
    std::string unholdable_;
};

}  // namespace thai
