#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace thai {

enum class LineEnd { CrLf, Lf };

// How a UTF-8 file wrote its text, so that saving writes it back the same way.
struct Utf8Form {
    bool bom = false;
    // The first line end's: a file of mixed ends is written back with that one throughout.
    // A lone CR, or no line end at all, gives CR LF, the program's own.
    LineEnd lineEnd = LineEnd::CrLf;
    bool finalLineEnd = false;  // whether the last line ended with a line end

    friend bool operator==(const Utf8Form&, const Utf8Form&) = default;
};

// A UTF-8 file whose every character has a byte: its text in those bytes, line ends as they came.
struct Utf8Text {
    std::string text;
    Utf8Form form;
};

// A UTF-8 file with a character that has no byte: the first such, and its 1-based line.
struct Unholdable {
    std::string character;  // its UTF-8
    std::size_t line;
};

// Invalid UTF-8, or ASCII alone without a byte-order mark: bytes that mean the same either way.
struct NotUtf8 {};

using Utf8Classification = std::variant<NotUtf8, Utf8Text, Unholdable>;

// What a file's bytes are when they are opened. As in reading any text, the text ends at its first
// NUL and what follows is never looked at. Stops at the first byte that breaks UTF-8, so a TIS-620
// file costs no more than its first Thai byte.
Utf8Classification classifyUtf8(std::string_view bytes);

// A whole text (every line followed by CR LF) as the UTF-8 file it came from.
std::string utf8File(std::string_view wholeText, const Utf8Form& form);

}  // namespace thai
