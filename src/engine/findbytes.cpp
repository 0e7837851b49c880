// A substring search whose cost is a pass over the haystack at memory speed for most needles.
#include "engine/findbytes.h"

#include <array>
#include <cstdint>
#include <cstring>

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

// The needle with the two positions whose bytes the filter looks for first.
struct Needle {
    std::string_view bytes;
    std::size_t rare = 0, other = 0;  // distinct positions; the byte at `rare` is the rarest

    explicit Needle(std::string_view b) : bytes(b) {
        const auto rank = [&](std::size_t i) { return frequencyRank[static_cast<unsigned char>(bytes[i])]; };
        for (std::size_t i = 1; i < bytes.size(); ++i)
            if (rank(i) < rank(rare)) rare = i;
        other = rare == 0 ? 1 : 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (i != rare && rank(i) < rank(other)) other = i;
    }

    bool at(const char* p) const { return std::memcmp(p, bytes.data(), bytes.size()) == 0; }
    // The first position at which the needle and the text at `p` differ; they must differ.
    std::size_t mismatch(const char* p) const {
        std::size_t i = 0;
        while (p[i] == bytes[i]) ++i;
        return i;
    }
};

// From start `from` on: memchr for the rarest byte, then a compare at each place it stands.
std::size_t scanRare(std::string_view hay, std::size_t from, const Needle& n) {
    const std::size_t len = n.bytes.size();
    const char* h = hay.data();
    while (from + len <= hay.size()) {
        const void* found = std::memchr(h + from + n.rare, n.bytes[n.rare], hay.size() - len - from + 1);
        if (!found) break;
        const std::size_t start = std::size_t(static_cast<const char*>(found) - h) - n.rare;
        if (n.at(h + start)) return start;
        from = start + 1;
    }
    return std::string_view::npos;
}

#if defined(__SSE2__)
// Sixty-four starts at a time: the bytes at both filter positions are compared for each, and
// only starts where both agree are compared in full. Where the rarest bytes keep agreeing with
// the text but the rest does not (a text that repeats itself), the second filter position moves
// to where the last failed candidate differed. The rest of the haystack, shorter than a chunk
// plus the needle, goes to the scan above.
std::size_t scanPairs(std::string_view hay, Needle n) {
    constexpr std::size_t chunk = 64;
    const std::size_t len = n.bytes.size();
    const char* h = hay.data();
    const __m128i rare = _mm_set1_epi8(n.bytes[n.rare]);
    __m128i other = _mm_set1_epi8(n.bytes[n.other]);
    const auto agree = [&](std::size_t p) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + p + n.rare));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + p + n.other));
        return _mm_and_si128(_mm_cmpeq_epi8(a, rare), _mm_cmpeq_epi8(b, other));
    };
    std::size_t misses = 0, since = 0;
    std::size_t p = 0;
    for (; p + chunk - 1 + len <= hay.size(); p += chunk) {
        const __m128i e0 = agree(p), e1 = agree(p + 16), e2 = agree(p + 32), e3 = agree(p + 48);
        if (!_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3)))) continue;
        std::uint64_t mask = std::uint64_t(unsigned(_mm_movemask_epi8(e0))) |
                             std::uint64_t(unsigned(_mm_movemask_epi8(e1))) << 16 |
                             std::uint64_t(unsigned(_mm_movemask_epi8(e2))) << 32 |
                             std::uint64_t(unsigned(_mm_movemask_epi8(e3))) << 48;
        for (; mask; mask &= mask - 1) {
            const std::size_t start = p + std::size_t(__builtin_ctzll(mask));
            if (n.at(h + start)) return start;
            if (++misses > 8 + (p - since) / 256) {
                n.other = n.mismatch(h + start);
                other = _mm_set1_epi8(n.bytes[n.other]);
                misses = 0;
                since = p;
            }
        }
    }
    return scanRare(hay, p, n);
}
#endif

}  // namespace

std::size_t findbytes(std::string_view haystack, std::string_view needle) {
    if (needle.empty()) return 0;
    if (needle.size() > haystack.size()) return std::string_view::npos;
    if (needle.size() == 1) {
        const void* found = std::memchr(haystack.data(), needle[0], haystack.size());
        return found ? std::size_t(static_cast<const char*>(found) - haystack.data()) : std::string_view::npos;
    }
    const Needle n(needle);
#if defined(__SSE2__)
    if (thai::kernel() >= thai::Kernel::Ssse3) return scanPairs(haystack, n);
#endif
    return scanRare(haystack, 0, n);
}

}  // namespace engine
