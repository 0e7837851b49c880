// A substring search whose cost is a pass over the haystack at memory speed for most needles.
#include "engine/findbytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

#include "thai/widevectors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Bytes from the most to the least frequent in Thai text with some Latin in it; bytes not listed
// (control codes, unused code points, Thai digits) are rarer than all of them.
constexpr std::string_view commonFirst =
    "\x20\xD2\xB9\xC3\xE8\xCD\xA1\xE0\xA7\xC1\xC2\xD1\xE9\xC7\xC5\xD5\xD4\xB4\xB7\xB5\xCA\xA4\xD0\xE4"
    "\xBA\xBB\xCB\xE1\xA2\xBE\xD7\xD8\xA8\xE3\xAA\xE2\xD9\xD3\xBC\xE7\xB6\xC0\xB8\xC8\xEC\xAB\xB3\xAD"
    "\xC9\xBF\xA9\xBD\xB0\xCE\xEA\xEB\xC4\xE6\xB2\xB1\xAE\xAF\xAC\xA6\xCF\xC6\xA3\xA5\xDA\xED\xE5"
    "etaoinsrhldcumfpgwybvkxjqz0123456789.,-()/:;\"'ETAOINSRHLDCUMFPGWYBVKXJQZ!?%&+=*_#@[]<>$\t"
    "\\^`{|}~";

constexpr std::array<std::uint8_t, 256> frequencyRank = [] {
    std::array<std::uint8_t, 256> rank{};
    for (std::size_t i = 0; i < commonFirst.size(); ++i)
        rank[static_cast<unsigned char>(commonFirst[i])] = std::uint8_t(commonFirst.size() - i);
    return rank;
}();

// ASCII letters in lower case, every other byte as it is.
constexpr std::array<unsigned char, 256> foldedTable = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[std::size_t(c)] = std::uint8_t(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
    return t;
}();
unsigned char folded(char c) { return foldedTable[static_cast<unsigned char>(c)]; }
bool letter(char c) { return folded(c) >= 'a' && folded(c) <= 'z'; }

// The needle with the two positions whose bytes the filter looks for first.
struct Needle {
    std::string_view bytes;
    bool blind = false;              // ASCII letters compare without case
    std::size_t rare = 0, other = 0;  // distinct positions unless the needle is one byte; the byte at `rare` is the rarest

    Needle(std::string_view b, bool matchcase) : bytes(b), blind(!matchcase) {
        // A letter compared without case is as common as its two cases together; the commoner stands for both.
        const auto rank = [&](std::size_t i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (!loose(i)) return frequencyRank[c];
            return std::max(frequencyRank[c | 0x20], frequencyRank[c & ~0x20]);
        };
        for (std::size_t i = 1; i < bytes.size(); ++i)
            if (rank(i) < rank(rare)) rare = i;
        other = rare == 0 && bytes.size() > 1 ? 1 : 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (i != rare && rank(i) < rank(other)) other = i;
    }

    // Whether the byte at position i compares without case; the filter then ignores the case bit.
    bool loose(std::size_t i) const { return blind && letter(bytes[i]); }
    // The byte the filter looks for at position i, its case bit set where that is ignored.
    char key(std::size_t i) const { return loose(i) ? char(folded(bytes[i])) : bytes[i]; }
    bool same(std::size_t i, char c) const { return c == bytes[i] || (loose(i) && folded(c) == folded(bytes[i])); }
    bool at(const char* p) const {
        if (!blind) return std::memcmp(p, bytes.data(), bytes.size()) == 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (!same(i, p[i])) return false;
        return true;
    }
    // The first position at which the needle and the text at `p` differ; they must differ.
    std::size_t mismatch(const char* p) const {
        std::size_t i = 0;
        while (same(i, p[i])) ++i;
        return i;
    }
};

// The first start in [from, to) where the needle stands, one start at a time; memchr for the
// rarest byte when its case counts.
std::size_t scanRare(std::string_view hay, std::size_t from, std::size_t to, const Needle& n) {
    const char* h = hay.data();
    while (from < to) {
        if (n.loose(n.rare)) {
            if (n.at(h + from)) return from;
            ++from;
            continue;
        }
        const void* found = std::memchr(h + from + n.rare, n.bytes[n.rare], to - from);
        if (!found) break;
        const std::size_t start = std::size_t(static_cast<const char*>(found) - h) - n.rare;
        if (n.at(h + start)) return start;
        from = start + 1;
    }
    return std::string_view::npos;
}

// The same backwards: the last start in [from, to).
std::size_t scanRareBack(std::string_view hay, std::size_t from, std::size_t to, const Needle& n) {
    const char* h = hay.data();
    while (from < to) {
        if (n.loose(n.rare)) {
            if (n.at(h + --to)) return to;
            continue;
        }
        const void* found = memrchr(h + from + n.rare, n.bytes[n.rare], to - from);
        if (!found) break;
        const std::size_t start = std::size_t(static_cast<const char*>(found) - h) - n.rare;
        if (n.at(h + start)) return start;
        to = start;
    }
    return std::string_view::npos;
}

#if defined(__SSE2__)
// Sixty-four starts at a time: the bytes at both filter positions are compared for each, and
// only starts where both agree are compared in full. Where the rarest bytes keep agreeing with
// the text but the rest does not (a text that repeats itself), the second filter position moves
// to where the last failed candidate differed. The starts left over, fewer than a chunk, go to
// the scans above. Backwards, the chunks run from the end and each from its last start.
template <bool backwards>
std::size_t scanPairs(std::string_view hay, Needle n) {
    constexpr std::size_t chunk = 64;
    const std::size_t starts = hay.size() - n.bytes.size() + 1;
    const char* h = hay.data();
    const auto filter = [&](std::size_t i) { return std::pair{_mm_set1_epi8(n.key(i)), _mm_set1_epi8(n.loose(i) ? 0x20 : 0)}; };
    const auto [rare, rarecase] = filter(n.rare);
    auto [other, othercase] = filter(n.other);
    const auto agree = [&](std::size_t p) {
        const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + p + n.rare)), rarecase);
        const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + p + n.other)), othercase);
        return _mm_and_si128(_mm_cmpeq_epi8(a, rare), _mm_cmpeq_epi8(b, other));
    };
    const auto candidates = [&](std::size_t p) {
        const __m128i e0 = agree(p), e1 = agree(p + 16), e2 = agree(p + 32), e3 = agree(p + 48);
        if (!_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3)))) return std::uint64_t(0);
        return std::uint64_t(unsigned(_mm_movemask_epi8(e0))) | std::uint64_t(unsigned(_mm_movemask_epi8(e1))) << 16 |
               std::uint64_t(unsigned(_mm_movemask_epi8(e2))) << 32 | std::uint64_t(unsigned(_mm_movemask_epi8(e3))) << 48;
    };
    std::size_t misses = 0, since = 0;
    // Whether the needle stands at `start`, a candidate of the chunk `travelled` bytes on.
    const auto check = [&](std::size_t start, std::size_t travelled) {
        if (n.at(h + start)) return true;
        if (++misses > 8 + (travelled - since) / 256) {
            n.other = n.mismatch(h + start);
            std::tie(other, othercase) = filter(n.other);
            misses = 0;
            since = travelled;
        }
        return false;
    };
    if constexpr (!backwards) {
        std::size_t p = 0;
        for (; p + chunk <= starts; p += chunk)
            for (std::uint64_t mask = candidates(p); mask; mask &= mask - 1) {
                const std::size_t start = p + std::size_t(__builtin_ctzll(mask));
                if (check(start, p)) return start;
            }
        return scanRare(hay, p, starts, n);
    } else {
        std::size_t end = starts;
        for (; end >= chunk; end -= chunk)
            for (std::uint64_t mask = candidates(end - chunk); mask;) {
                const int bit = 63 - __builtin_clzll(mask);
                mask &= ~(std::uint64_t(1) << bit);
                const std::size_t start = end - chunk + std::size_t(bit);
                if (check(start, starts - end)) return start;
            }
        return scanRareBack(hay, 0, end, n);
    }
}
#endif

template <bool backwards>
std::size_t scan(std::string_view haystack, std::string_view needle, bool matchcase) {
    if (needle.empty()) return backwards ? haystack.size() : 0;
    if (needle.size() > haystack.size()) return std::string_view::npos;
    const Needle n(needle, matchcase);
    if (!backwards && needle.size() == 1 && !n.loose(0)) {
        const void* found = std::memchr(haystack.data(), needle[0], haystack.size());
        return found ? std::size_t(static_cast<const char*>(found) - haystack.data()) : std::string_view::npos;
    }
#if defined(__SSE2__)
    if (thai::kernel() >= thai::Kernel::Ssse3) return scanPairs<backwards>(haystack, n);
#endif
    const std::size_t starts = haystack.size() - needle.size() + 1;
    return backwards ? scanRareBack(haystack, 0, starts, n) : scanRare(haystack, 0, starts, n);
}

}  // namespace

std::size_t findbytes(std::string_view haystack, std::string_view needle, bool matchcase) {
    return scan<false>(haystack, needle, matchcase);
}

std::size_t rfindbytes(std::string_view haystack, std::string_view needle, bool matchcase) {
    return scan<true>(haystack, needle, matchcase);
}

}  // namespace engine
