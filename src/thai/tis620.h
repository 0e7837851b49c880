#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace thai {

// The Unicode character of a byte: ASCII, TIS-620's Thai block, and the nine punctuation marks
// that Windows-874 puts in the bytes TIS-620 leaves free: 0x80 euro sign, 0x85 ellipsis,
// 0x91..0x94 curly quotes, 0x95 bullet, 0x96 en dash, 0x97 em dash. Thai text from Windows
// carries them, and the window's font shows them so. None for the rest of 0x80..0xA0
// (0xA0 included), for 0xDB..0xDE and for 0xFC..0xFF.
std::optional<char32_t> tis620ToUnicode(std::uint8_t byte);

// The place of the first of the bytes without a character, or npos.
std::size_t firstWithoutCharacter(std::string_view bytes);

// The byte of a Unicode character, the reverse of tis620ToUnicode; none for every other one.
std::optional<std::uint8_t> unicodeToTis620(char32_t ch);

// A byte without a character becomes U+FFFD, as any decoder shows undecodable input:
// other programs must not take it for a Latin letter or a control character.
std::string tis620ToUtf8(std::string_view bytes);
void appendTis620AsUtf8(std::string& out, std::string_view bytes);

// Characters without a byte and malformed UTF-8 (one '?' per maximal ill-formed
// sequence) become '?'. The text ends at its first NUL.
std::string utf8ToTis620(std::string_view utf8);

}  // namespace thai
