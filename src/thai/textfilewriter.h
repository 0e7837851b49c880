#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "thai/textformat.h"

namespace thai {

// Writes a whole text (lines each followed by CR LF) as the file of a format, a piece at a time:
// the puts of its pieces together make the file.
class TextFileWriter {
public:
    explicit TextFileWriter(const TextFormat& format);
    // One that goes on after the pieces of another that ended with a line end, so that the two
    // write what one would have.
    static TextFileWriter after(const TextFormat& format);

    // Appends to `out` the file's bytes of the text's next piece, which may end anywhere but
    // between a CR and its LF; `last` when it is the text's last. The first call also writes a
    // byte-order mark; the last leaves out the final CR LF when the format has no final line end;
    // LF form drops every CR. A piece's own final line end is written by the next call, so that
    // the last piece may be empty.
    void put(std::string_view piece, bool last, std::string& out);

    // The size of what put would append, moving on as put does: a writer that only counts. In
    // UTF-8, with `uncharactered`, it also sets that to the place in the piece of its first byte
    // without a character, which put writes as U+FFFD, or to npos.
    std::uint64_t measure(std::string_view piece, bool last, std::size_t* uncharactered = nullptr);

private:
    // What a piece gives: its bytes, converted, between what goes before and after them.
    struct Parts {
        std::string_view before, bytes, after;
    };
    Parts take(std::string_view piece, bool last);

    TextFormat format_;
    bool started_ = false;
    bool lineEndHeld_ = false;  // the line end that ended the piece before
};

}  // namespace thai
