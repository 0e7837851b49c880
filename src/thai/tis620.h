#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace thai {

// The Unicode character of a TIS-620 byte; none for 0x80..0xA0, 0xDB..0xDE and 0xFC..0xFF,
// which TIS-620 leaves unassigned.
std::optional<char32_t> tis620ToUnicode(std::uint8_t byte);

// The TIS-620 byte of a Unicode character; none when TIS-620 has no code for it.
std::optional<std::uint8_t> unicodeToTis620(char32_t ch);

// A byte without a character becomes U+FFFD, as any decoder shows undecodable input:
// other programs must not take it for a Latin letter or a control character.
std::string tis620ToUtf8(std::string_view bytes);

// Characters without a TIS-620 code and malformed UTF-8 (one '?' per maximal ill-formed
// sequence) become '?'. The text ends at its first NUL.
std::string utf8ToTis620(std::string_view utf8);

}  // namespace thai
