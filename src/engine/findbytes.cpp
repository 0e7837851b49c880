// A substring search whose cost is a pass over the haystack at memory speed for most needles.
#include "engine/findbytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <cstring>

#include "thai/widevectors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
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

// The needle with the positions whose bytes the filter looks for first.
struct Needle {
    static constexpr std::size_t filtered = 4;  // the most positions a filter looks at
    std::string_view bytes;
    bool blind = false;  // ASCII letters compare without case
    // Distinct positions, the rarest byte's first, as many as the needle has; the last repeated after that.
    std::array<std::size_t, filtered> rarest{};
    std::size_t rare = 0;  // rarest[0]

    Needle(std::string_view b, bool matchcase) : bytes(b), blind(!matchcase) {
        // A letter compared without case is as common as its two cases together; the commoner stands for both.
        const auto rank = [&](std::size_t i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (!loose(i)) return frequencyRank[c];
            return std::max(frequencyRank[c | 0x20], frequencyRank[c & ~0x20]);
        };
        std::size_t kept = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            std::size_t k = std::min(kept, filtered - 1);
            if (kept == filtered && rank(i) >= rank(rarest[k])) continue;
            for (; k > 0 && rank(i) < rank(rarest[k - 1]); --k) rarest[k] = rarest[k - 1];
            rarest[k] = i;
            kept = std::min(kept + 1, filtered);
        }
        std::fill(rarest.begin() + std::ptrdiff_t(kept), rarest.end(), rarest[kept - 1]);
        rare = rarest[0];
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
// Where a filter looks: positions of the needle, the byte it wants at each and the case bit it
// ignores there.
struct Filter {
    std::array<std::size_t, Needle::filtered> at{};
    std::array<char, Needle::filtered> key{}, caseBit{};

    void look(std::size_t i, std::size_t position, const Needle& n) {
        at[i] = position;
        key[i] = n.key(position);
        caseBit[i] = n.loose(position) ? 0x20 : 0;
    }
};

constexpr std::size_t chunk = 64;

// The chunks of 64 starts from the one at `base` on, `left` of them, 64 bytes further (backwards:
// nearer) each; stops at the first chunk with a start whose bytes agree with the filter's first
// `width` positions and returns those starts as bits, `base` and `left` at that chunk. Zero when
// none did.
template <std::size_t width, bool backwards>
std::uint64_t skipNarrow(const char* h, const Filter& f, std::size_t& base, std::size_t& left) {
    __m128i key[width], caseBit[width];
    for (std::size_t i = 0; i < width; ++i) {
        key[i] = _mm_set1_epi8(f.key[i]);
        caseBit[i] = _mm_set1_epi8(f.caseBit[i]);
    }
    const auto agree = [&](std::size_t p) {
        __m128i all = _mm_set1_epi8(-1);
        for (std::size_t i = 0; i < width; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + p + f.at[i]));
            all = _mm_and_si128(all, _mm_cmpeq_epi8(_mm_or_si128(bytes, caseBit[i]), key[i]));
        }
        return all;
    };
    for (; left; --left, base = backwards ? base - chunk : base + chunk) {
        const __m128i e0 = agree(base), e1 = agree(base + 16), e2 = agree(base + 32), e3 = agree(base + 48);
        if (!_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3)))) continue;
        return std::uint64_t(unsigned(_mm_movemask_epi8(e0))) | std::uint64_t(unsigned(_mm_movemask_epi8(e1))) << 16 |
               std::uint64_t(unsigned(_mm_movemask_epi8(e2))) << 32 | std::uint64_t(unsigned(_mm_movemask_epi8(e3))) << 48;
    }
    return 0;
}

#if defined(__x86_64__)
#define KANVELA_WIDE __attribute__((target(KANVELA_WIDE_VECTORS)))

// The filter's bytes, 64 of each.
struct WideFilter {
    __m512i key[Needle::filtered], caseBit[Needle::filtered];

    KANVELA_WIDE explicit WideFilter(const Filter& f) {
        for (std::size_t i = 0; i < Needle::filtered; ++i) {
            key[i] = _mm512_set1_epi8(f.key[i]);
            caseBit[i] = _mm512_set1_epi8(f.caseBit[i]);
        }
    }
    // The starts of the chunk at `p` whose bytes agree at all the filter's positions.
    KANVELA_WIDE std::uint64_t agree(const char* p, const Filter& f) const {
        __mmask64 all = ~__mmask64(0);
        for (std::size_t i = 0; i < Needle::filtered; ++i)
            all = _mm512_mask_cmpeq_epi8_mask(all, _mm512_or_si512(_mm512_loadu_si512(p + f.at[i]), caseBit[i]), key[i]);
        return all;
    }
};

// The same 64 starts a step on all the filter's positions, four chunks a step where there are,
// so that one branch stands for 256 starts.
template <bool backwards>
KANVELA_WIDE std::uint64_t skipWide(const char* h, const Filter& f, std::size_t& base, std::size_t& left) {
    const WideFilter w(f);
    const auto next = [](std::size_t b, std::size_t n) { return backwards ? b - n * chunk : b + n * chunk; };
    for (; left >= 4; left -= 4, base = next(base, 4)) {
        const std::uint64_t agree[4] = {w.agree(h + base, f), w.agree(h + next(base, 1), f), w.agree(h + next(base, 2), f),
                                        w.agree(h + next(base, 3), f)};
        if (!(agree[0] | agree[1] | agree[2] | agree[3])) continue;
        for (std::size_t c = 0;; ++c, --left, base = next(base, 1))
            if (agree[c]) return agree[c];
    }
    for (; left; --left, base = next(base, 1))
        if (const std::uint64_t agree = w.agree(h + base, f)) return agree;
    return 0;
}
#undef KANVELA_WIDE
#endif

// The filter runs over chunks of 64 starts, looking at the needle's rarest bytes (`width` of
// them), and only the starts where all agree are compared in full. Where those bytes keep
// agreeing with the text but the rest does not (a text made of the needle's bytes, or one that
// repeats itself), the filter's last position moves to where the last failed candidate differed.
// The starts left over, fewer than a chunk, go to the scans above. Backwards, the chunks run from
// the end and each from its last start.
template <bool backwards, typename Skip>
std::size_t scanChunks(std::string_view hay, const Needle& n, std::size_t width, Skip skip) {
    const std::size_t starts = hay.size() - n.bytes.size() + 1;
    const char* h = hay.data();
    Filter f;
    for (std::size_t i = 0; i < Needle::filtered; ++i) f.look(i, n.rarest[i], n);
    std::size_t left = starts / chunk, base = backwards ? starts - chunk : 0, misses = 0, since = 0;
    for (; left; --left, base = backwards ? base - chunk : base + chunk) {
        std::uint64_t mask = skip(h, f, base, left);
        const std::size_t travelled = backwards ? starts - chunk - base : base;
        while (mask) {
            const std::size_t bit = backwards ? std::size_t(63 - __builtin_clzll(mask)) : std::size_t(__builtin_ctzll(mask));
            mask &= ~(std::uint64_t(1) << bit);
            if (n.at(h + base + bit)) return base + bit;
            if (++misses > 8 + (travelled - since) / 256) {
                f.look(width - 1, n.mismatch(h + base + bit), n);
                misses = 0;
                since = travelled;
            }
        }
        if (!left) break;
    }
    const std::size_t rest = starts % chunk;
    return backwards ? scanRareBack(hay, 0, rest, n) : scanRare(hay, starts - rest, starts, n);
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
#if defined(__x86_64__)
    if (thai::kernel() >= thai::Kernel::Avx512) return scanChunks<backwards>(haystack, n, Needle::filtered, skipWide<backwards>);
#endif
#if defined(__SSE2__)
    if (thai::kernel() >= thai::Kernel::Ssse3) return scanChunks<backwards>(haystack, n, 3, skipNarrow<3, backwards>);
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
