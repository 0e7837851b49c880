/*
 * Decodes and encodes one character at a time by bit arithmetic. The lead byte sets how many bytes
 * follow and the range of the first of them.
 */
#include "thai/utf8.h"

#include <cstdint>

namespace thai {

std::optional<char32_t> takeUtf8(std::string_view& s) {
    const auto lead = std::uint8_t(s[0]);
    s.remove_prefix(1);
    if (lead < 0x80) return lead;
    int more = 0;  // continuation bytes still to come
    std::uint8_t low = 0x80, high = 0xBF;  // the range allowed for the next one
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return std::nullopt;
    }
    // Keeps the lead's payload: five bits, four or three for one, two or three more bytes. E0 B8
    // 81 gives 0, then 0x38, then 0xE01.
    char32_t ch = lead & (0x3F >> more);
    for (; more > 0; --more) {
        if (s.empty()) return std::nullopt;
        const auto next = std::uint8_t(s[0]);
        // A byte out of range stays in s, since it may itself begin the next character.
        if (next < low || next > high) return std::nullopt;
        s.remove_prefix(1);
        ch = (ch << 6) | (next & 0x3F);
        // Only the byte right after the lead has a narrowed range.
        low = 0x80;
        high = 0xBF;
    }
    return ch;
}

void appendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xE0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
}

}  // namespace thai
