#include "thai/tis620.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "thai/utf8.h"

namespace thai {

namespace {

// TIS-620's Thai block sits at a fixed distance from Unicode's.
constexpr char32_t thaiOffset = 0x0D60;

constexpr std::pair<std::uint8_t, char32_t> punctuation[] = {
    {0x80, U'\u20AC'}, {0x85, U'\u2026'}, {0x91, U'\u2018'}, {0x92, U'\u2019'}, {0x93, U'\u201C'},
    {0x94, U'\u201D'}, {0x95, U'\u2022'}, {0x96, U'\u2013'}, {0x97, U'\u2014'},
};

bool thaiByte(std::uint8_t byte) { return (byte >= 0xA1 && byte <= 0xDA) || (byte >= 0xDF && byte <= 0xFB); }

// The UTF-8 of every byte, built once: its bytes in the low three bytes of a word that is
// copied whole, the length in the top byte.
const std::array<std::uint32_t, 256>& utf8Table() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            std::string s;
            appendUtf8(s, tis620ToUnicode(std::uint8_t(b)).value_or(U'\uFFFD'));
            std::uint32_t word = std::uint32_t(s.size()) << 24;
            for (std::size_t i = 0; i < s.size(); ++i) word |= std::uint32_t(std::uint8_t(s[i])) << (8 * i);
            t[std::size_t(b)] = word;
        }
        return t;
    }();
    return table;
}

}  // namespace

std::optional<char32_t> tis620ToUnicode(std::uint8_t byte) {
    if (byte < 0x80) return byte;
    if (thaiByte(byte)) return byte + thaiOffset;
    for (const auto& [code, ch] : punctuation)
        if (code == byte) return ch;
    return std::nullopt;
}

std::optional<std::uint8_t> unicodeToTis620(char32_t ch) {
    if (ch < 0x80) return std::uint8_t(ch);
    if (ch >= 0xA1 + thaiOffset && ch <= 0xFB + thaiOffset) {
        const auto byte = std::uint8_t(ch - thaiOffset);
        if (thaiByte(byte)) return byte;
        return std::nullopt;
    }
    for (const auto& [code, c] : punctuation)
        if (c == ch) return code;
    return std::nullopt;
}

void appendTis620AsUtf8(std::string& out, std::string_view bytes) {
    static_assert(std::endian::native == std::endian::little, "the table's words are copied byte for byte");
    const auto& table = utf8Table();
    std::size_t size = 0;
    for (const char c : bytes) size += table[std::uint8_t(c)] >> 24;
    const std::size_t start = out.size();
    out.resize(start + size + 3);  // each character is copied as a whole word
    char* to = out.data() + start;
    for (const char c : bytes) {
        const std::uint32_t word = table[std::uint8_t(c)];
        std::memcpy(to, &word, sizeof word);
        to += word >> 24;
    }
    out.resize(start + size);
}

std::string tis620ToUtf8(std::string_view bytes) {
    std::string out;
    appendTis620AsUtf8(out, bytes);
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
