#include "thai/tis620.h"

namespace thai {

namespace {

// TIS-620's Thai block sits at a fixed distance from Unicode's.
constexpr char32_t thaiOffset = 0x0D60;

bool assigned(std::uint8_t byte) {
    return byte < 0x80 || (byte >= 0xA1 && byte <= 0xDA) || (byte >= 0xDF && byte <= 0xFB);
}

void appendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3F));
    } else {  // the characters written here are all in the BMP
        out += char(0xE0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
}

// Decodes the sequence at the front of s and drops it from s; none for a maximal
// ill-formed subsequence, of which at least one byte is dropped.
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
    char32_t ch = lead & (0x3F >> more);
    for (; more > 0; --more) {
        if (s.empty()) return std::nullopt;
        const auto next = std::uint8_t(s[0]);
        if (next < low || next > high) return std::nullopt;
        s.remove_prefix(1);
        ch = (ch << 6) | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return ch;
}

}  // namespace

std::optional<char32_t> tis620ToUnicode(std::uint8_t byte) {
    if (!assigned(byte)) return std::nullopt;
    return byte < 0x80 ? char32_t(byte) : byte + thaiOffset;
}

std::optional<std::uint8_t> unicodeToTis620(char32_t ch) {
    if (ch < 0x80) return std::uint8_t(ch);
    if (ch < 0xA1 + thaiOffset || ch > 0xFB + thaiOffset) return std::nullopt;
    const auto byte = std::uint8_t(ch - thaiOffset);
    if (!assigned(byte)) return std::nullopt;
    return byte;
}

std::string tis620ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char c : bytes) appendUtf8(out, tis620ToUnicode(std::uint8_t(c)).value_or(U'\uFFFD'));
    return out;
}

std::string utf8ToTis620(std::string_view utf8) {
    utf8 = utf8.substr(0, utf8.find('\0'));
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto ch = takeUtf8(utf8);
        out += char(ch ? unicodeToTis620(*ch).value_or('?') : '?');
    }
    return out;
}

}  // namespace thai
