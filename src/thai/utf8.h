#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace thai {

// Decodes the sequence at the front of a non-empty s and drops it from s; none for a maximal
// ill-formed subsequence (overlong, surrogate, beyond U+10FFFF, truncated), of which at least
// one byte is dropped.
std::optional<char32_t> takeUtf8(std::string_view& s);

// Appends the UTF-8 sequence of a character of the BMP.
void appendUtf8(std::string& out, char32_t ch);

}  // namespace thai
