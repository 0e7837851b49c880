/*
 * Converts between TIS-620 bytes, Unicode characters and UTF-8 strings. Single characters go
 * through a fixed offset for the Thai block and a small table for punctuation, and both directions
 * share the same byte test and table, so they stay inverse. Whole strings bound for UTF-8 are
 * handed to appendExpansion, while the way back decodes one character at a time. The search for
 * bytes without a character filters quickly, then confirms with tis620ToUnicode.
 */
#include "thai/tis620.h"

#include <algorithm>
#include <utility>

#include "thai/utf8.h"
#include "thai/utf8expansion.h"
#include "thai/widevectors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace thai {

namespace {

// TIS-620's Thai block sits at a fixed distance from Unicode's.
constexpr char32_t thaiOffset = 0x0D60;

// The range tests in anyWithoutCharacter and firstWithoutCharacterWide repeat these codes as
// numbers; a code dropped here but still exempted there would be missed by the search.
constexpr std::pair<std::uint8_t, char32_t> punctuation[] = {
    {0x80, U'\u20AC'}, {0x85, U'\u2026'}, {0x91, U'\u2018'}, {0x92, U'\u2019'}, {0x93, U'\u201C'},
    {0x94, U'\u201D'}, {0x95, U'\u2022'}, {0x96, U'\u2013'}, {0x97, U'\u2014'},
};

bool thaiByte(std::uint8_t byte) { return (byte >= 0xA1 && byte <= 0xDA) || (byte >= 0xDF && byte <= 0xFB); }

// Whether any of n bytes is one without a character: 0x81..0xA0 but the marks, 0xDB..0xDE, 0xFC..
// Written as arithmetic on bytes, so that the compiler takes many at a time.
bool anyWithoutCharacter(const std::uint8_t* p, std::size_t n) {
    std::uint8_t found = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t c = p[i];
        // Eight-bit subtraction wraps codes below the start to large values, so one compare checks
        // both ends: 0x20 - 0x81 gives 0x9F, above 0x1F, while 0x85 gives 4 and is then cleared by
        // ellipsis.
        const std::uint8_t low = std::uint8_t(c - 0x81) <= 0x1F, ellipsis = c == 0x85, marks = std::uint8_t(c - 0x91) <= 6;
        found |= std::uint8_t((low & ~ellipsis & ~marks) | (std::uint8_t(c - 0xDB) <= 3) | (c >= 0xFC));
    }
    return found != 0;
}

#if defined(__x86_64__)

// Which of 64 bytes are among the `count` from `from` on.
__attribute__((target(KANVELA_WIDE_VECTORS))) inline std::uint64_t within(__m512i v, int from, int count) {
    return _mm512_cmple_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8(char(from))), _mm512_set1_epi8(char(count - 1)));
}

// The same 64 bytes at a time: the place of the first such byte, or where fewer than 64 are left.
__attribute__((target(KANVELA_WIDE_VECTORS))) std::size_t firstWithoutCharacterWide(const std::uint8_t* p,
                                                                                   std::size_t n) {
    std::size_t i = 0;
    for (; n - i >= 64; i += 64) {
        const __m512i v = _mm512_loadu_si512(p + i);
        const std::uint64_t found =
            (within(v, 0x81, 0x20) & ~within(v, 0x85, 1) & ~within(v, 0x91, 7)) | within(v, 0xDB, 4) | within(v, 0xFC, 4);
        if (found) return i + std::size_t(__builtin_ctzll(found));
    }
    return i;
}

#endif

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
    // U+0E01 less the offset is 0xA1; U+0E3B gives 0xDB, in the gap between the two Thai ranges,
    // so it has no byte.
    if (ch >= 0xA1 + thaiOffset && ch <= 0xFB + thaiOffset) {
        const auto byte = std::uint8_t(ch - thaiOffset);
        if (thaiByte(byte)) return byte;
        return std::nullopt;
    }
    for (const auto& [code, c] : punctuation)
        if (c == ch) return code;
    return std::nullopt;
}

std::size_t firstWithoutCharacter(std::string_view bytes) {
    constexpr std::size_t step = 4096;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t from = 0;
#if defined(__x86_64__)
    // The wide search returns a hit or the start of a tail under 64 bytes; the loop below goes on
    // from either, and meets a hit at its first byte.
    if (kernel() == Kernel::Avx512) from = firstWithoutCharacterWide(p, bytes.size());
#endif
    for (; from < bytes.size(); from += step) {
        const std::size_t n = std::min(step, bytes.size() - from);
        if (!anyWithoutCharacter(p + from, n)) continue;
        for (std::size_t i = from; i < from + n; ++i)
            if (!tis620ToUnicode(p[i])) return i;
    }
    return std::string_view::npos;
}

void appendTis620AsUtf8(std::string& out, std::string_view bytes) { appendExpansion(out, bytes, false); }

std::string tis620ToUtf8(std::string_view bytes) {
    std::string out;
    appendTis620AsUtf8(out, bytes);
    return out;
}

std::string utf8ToTis620(std::string_view utf8) {
    utf8 = utf8.substr(0, utf8.find('\0'));
    std::string out;
    // Each character takes at least one byte of UTF-8 and gives exactly one, so the input's size
    // is enough.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto ch = takeUtf8(utf8);
        out += char(ch ? unicodeToTis620(*ch).value_or('?') : '?');
    }
    return out;
}

}  // namespace thai
