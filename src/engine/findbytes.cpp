// A substring search whose cost is a pass over the haystack at memory speed for most needles.
#include "engine/findbytes.h"

#include <algorithm>
#include <array>
#include <bit>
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

// What a byte is to Thai spelling, for the pairs it makes.
enum class Role : std::uint8_t { other, consonant, leading, following, mark };

constexpr std::array<Role, 256> roles = [] {
    std::array<Role, 256> r{};
    for (int c = 0xA1; c <= 0xCE; ++c) r[std::size_t(c)] = Role::consonant;
    for (int c = 0xE0; c <= 0xE4; ++c) r[std::size_t(c)] = Role::leading;
    for (const int c : {0xD0, 0xD2, 0xD3, 0xE5}) r[std::size_t(c)] = Role::following;
    for (const int c : {0xD1, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE})
        r[std::size_t(c)] = Role::mark;
    return r;
}();

// Whether Thai text seldom holds the pair `a b`: a leading vowel before anything but a consonant,
// or a mark or a following vowel after a byte that is not Thai (the start of a word, say). Such a
// pair is rarer than its bytes' frequencies tell, and a needle of frequent bytes often holds one.
bool unusual(char a, char b) {
    const Role first = roles[static_cast<unsigned char>(a)], second = roles[static_cast<unsigned char>(b)];
    if (first == Role::leading) return second != Role::consonant;
    return first == Role::other && (second == Role::mark || second == Role::following);
}

// The needle with the positions whose bytes the filter looks for first.
struct Needle {
    static constexpr std::size_t filtered = 4;  // the most positions a filter looks at
    std::string_view bytes;
    bool blind = false;  // ASCII letters compare without case
    bool anyLoose = false;  // some position compares without case
    // Distinct positions, as many as the needle has, the last repeated after that: an unusual
    // pair first where the needle holds one, the rarest of its bytes otherwise and after it.
    std::array<std::size_t, filtered> rarest{};
    std::size_t rare = 0;  // the position of the rarest byte
    bool paired = false;  // rarest starts with an unusual pair

    Needle(std::string_view b, bool matchcase) : bytes(b), blind(!matchcase) {
        // A letter compared without case is as common as its two cases together; the commoner stands for both.
        const auto rank = [&](std::size_t i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (!loose(i)) return frequencyRank[c];
            return std::max(frequencyRank[c | 0x20], frequencyRank[c & ~0x20]);
        };
        std::size_t pair = bytes.size();  // the unusual pair of the rarest bytes
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
            if (unusual(bytes[i], bytes[i + 1]) && (pair == bytes.size() || rank(i) + rank(i + 1) < rank(pair) + rank(pair + 1)))
                pair = i;
        paired = pair < bytes.size();
        std::size_t kept = 0;
        if (paired) {
            rarest[kept++] = pair;
            rarest[kept++] = pair + 1;
        }
        // The rest by rank, rarest first, after the pair.
        const std::size_t fixed = kept;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (fixed && (i == pair || i == pair + 1)) continue;
            std::size_t k = std::min(kept, filtered - 1);
            if (kept == filtered && rank(i) >= rank(rarest[k])) continue;
            for (; k > fixed && rank(i) < rank(rarest[k - 1]); --k) rarest[k] = rarest[k - 1];
            rarest[k] = i;
            kept = std::min(kept + 1, filtered);
        }
        std::fill(rarest.begin() + std::ptrdiff_t(kept), rarest.end(), rarest[kept - 1]);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (rank(i) < rank(rare)) rare = i;
            anyLoose = anyLoose || loose(i);
        }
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

// A scan below may give up where the rarest byte stands so often that memchr keeps stopping:
// more than a few times and once every 512 bytes it went through.
constexpr bool tooOften(std::size_t stops, std::size_t went) { return stops > 8 + went / 512; }

// The first start in [from, to) where the needle stands, one start at a time; memchr for the
// rarest byte when its case counts. When given `reached`, it gives up as said above, or at once
// where memchr cannot be used, and sets `reached` to the first start it did not look at.
std::size_t scanRare(std::string_view hay, std::size_t from, std::size_t to, const Needle& n, std::size_t* reached = nullptr) {
    const char* h = hay.data();
    const std::size_t first = from;
    for (std::size_t stops = 0; from < to; ++stops) {
        if (reached && (n.loose(n.rare) || tooOften(stops, from - first))) {
            *reached = from;
            return std::string_view::npos;
        }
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
    if (reached) *reached = to;
    return std::string_view::npos;
}

// The same backwards: the last start in [from, to); `reached` is then the end of the starts it did
// not look at.
std::size_t scanRareBack(std::string_view hay, std::size_t from, std::size_t to, const Needle& n, std::size_t* reached = nullptr) {
    const char* h = hay.data();
    const std::size_t last = to;
    for (std::size_t stops = 0; from < to; ++stops) {
        if (reached && (n.loose(n.rare) || tooOften(stops, last - to))) {
            *reached = to;
            return std::string_view::npos;
        }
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
    if (reached) *reached = from;
    return std::string_view::npos;
}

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

// The filter asks for the text a few pages before it reaches it, within the haystack: the
// processor's own read-ahead leaves a pass over a long text waiting on memory.
constexpr std::size_t ahead = 4096;

template <bool backwards>
void readAhead(const char* h, std::size_t base, std::size_t starts) {
    if (backwards ? base >= ahead : base + ahead < starts) __builtin_prefetch(h + (backwards ? base - ahead : base + ahead));
}

// A skip of each kernel goes through the chunks of 64 starts from the one at `base` on, `left`
// of them, 64 bytes further (backwards: nearer) each, and stops at the first chunk with a start
// whose bytes agree with the filter's first `width` positions. `loose` when some position ignores
// a case bit. It works on copies of its arguments, which the compiler keeps in registers.
struct Stop {
    std::uint64_t agree;    // the starts of that chunk that agree, as bits; zero when none did
    std::size_t base, left;  // that chunk, and the chunks from it on
};

// Eight bytes a step in a word: a byte of the text agrees where it is zero after the exclusive or
// with the key, so the positions' differences or'ed together are zero at the starts where all agree.
struct Words {
    static constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;

    static std::uint64_t word(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        return w;
    }

    template <std::size_t width, bool backwards, bool loose>
    static Stop skip(const char* h, const Filter& f, std::size_t base, std::size_t left, std::size_t starts) {
        const auto at = f.at;
        std::uint64_t key[width], caseBit[width];
        for (std::size_t i = 0; i < width; ++i) {
            key[i] = ones * static_cast<unsigned char>(f.key[i]);
            caseBit[i] = ones * static_cast<unsigned char>(f.caseBit[i]);
        }
        const auto differ = [&](const char* p) {
            std::uint64_t d = 0;
            for (std::size_t i = 0; i < width; ++i) d |= ((loose ? word(p + at[i]) | caseBit[i] : word(p + at[i])) ^ key[i]);
            return d;
        };
        for (; left; --left, base = backwards ? base - chunk : base + chunk) {
            readAhead<backwards>(h, base, starts);
            // A zero byte sets its high bit here, and so may a byte above one: a quick test.
            std::uint64_t any = 0;
            for (std::size_t w = 0; w < chunk; w += 8) {
                const std::uint64_t d = differ(h + base + w);
                any |= (d - ones) & ~d;
            }
            if (!(any & highs)) continue;
            std::uint64_t agree = 0;
            for (std::size_t w = 0; w < chunk; w += 8) {
                const std::uint64_t d = differ(h + base + w);
                std::uint64_t zero = ~(((d & ~highs) + ~highs) | d) & highs;  // exactly the zero bytes
                for (; zero; zero &= zero - 1) agree |= std::uint64_t(1) << (w + std::size_t(__builtin_ctzll(zero)) / 8);
            }
            return {agree, base, left};
        }
        return {0, base, left};
    }
};

#if defined(__SSE2__)
// 16 starts a step, four steps a branch.
struct Narrow {
    template <std::size_t width, bool backwards, bool loose>
    static Stop skip(const char* h, const Filter& f, std::size_t base, std::size_t left, std::size_t starts) {
        const auto at = f.at;
        __m128i key[width], caseBit[width];
        for (std::size_t i = 0; i < width; ++i) {
            key[i] = _mm_set1_epi8(f.key[i]);
            caseBit[i] = _mm_set1_epi8(f.caseBit[i]);
        }
        const auto agree = [&](const char* p) {
            __m128i all = _mm_set1_epi8(-1);
            for (std::size_t i = 0; i < width; ++i) {
                __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at[i]));
                if (loose) bytes = _mm_or_si128(bytes, caseBit[i]);
                all = i ? _mm_and_si128(all, _mm_cmpeq_epi8(bytes, key[i])) : _mm_cmpeq_epi8(bytes, key[i]);
            }
            return all;
        };
        for (; left; --left, base = backwards ? base - chunk : base + chunk) {
            readAhead<backwards>(h, base, starts);
            const char* p = h + base;
            const __m128i e0 = agree(p), e1 = agree(p + 16), e2 = agree(p + 32), e3 = agree(p + 48);
            if (!_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3)))) continue;
            return {std::uint64_t(unsigned(_mm_movemask_epi8(e0))) | std::uint64_t(unsigned(_mm_movemask_epi8(e1))) << 16 |
                        std::uint64_t(unsigned(_mm_movemask_epi8(e2))) << 32 | std::uint64_t(unsigned(_mm_movemask_epi8(e3))) << 48,
                    base, left};
        }
        return {0, base, left};
    }
};
#endif

#if defined(__x86_64__)
#define KANVELA_WIDE __attribute__((target(KANVELA_WIDE_VECTORS)))

// 64 starts a step, four steps a branch where there are, so that one branch stands for 256 starts.
struct Wide {
    template <std::size_t width, bool backwards, bool loose>
    KANVELA_WIDE static Stop skip(const char* h, const Filter& f, std::size_t base, std::size_t left, std::size_t starts) {
        const auto at = f.at;
        __m512i key[width], caseBit[width];
        for (std::size_t i = 0; i < width; ++i) {
            key[i] = _mm512_set1_epi8(f.key[i]);
            caseBit[i] = _mm512_set1_epi8(f.caseBit[i]);
        }
        const auto agree = [&](std::size_t b) KANVELA_WIDE {
            __mmask64 all = ~__mmask64(0);
            for (std::size_t i = 0; i < width; ++i) {
                __m512i bytes = _mm512_loadu_si512(h + b + at[i]);
                if (loose) bytes = _mm512_or_si512(bytes, caseBit[i]);
                all = _mm512_mask_cmpeq_epi8_mask(all, bytes, key[i]);
            }
            return std::uint64_t(all);
        };
        const auto next = [](std::size_t b, std::size_t n) { return backwards ? b - n * chunk : b + n * chunk; };
        for (; left >= 4; left -= 4, base = next(base, 4)) {
            for (std::size_t c = 0; c < 4; ++c) readAhead<backwards>(h, next(base, c), starts);
            const std::uint64_t agrees[4] = {agree(base), agree(next(base, 1)), agree(next(base, 2)), agree(next(base, 3))};
            if (!(agrees[0] | agrees[1] | agrees[2] | agrees[3])) continue;
            for (std::size_t c = 0;; ++c, --left, base = next(base, 1))
                if (agrees[c]) return {agrees[c], base, left};
        }
        for (; left; --left, base = next(base, 1))
            if (const std::uint64_t a = agree(base)) return {a, base, left};
        return {0, base, left};
    }
};
#undef KANVELA_WIDE
#endif

// The filter runs over chunks of 64 starts, looking at `width` positions of the needle, and only
// the starts where all agree are compared in full. Where those bytes keep agreeing with the text
// but the rest does not (a text made of the needle's bytes, or one that repeats itself), one of
// the filter's positions moves to where the last failed candidate differed: the last first, then
// each in turn, so that no position stays that makes the filter pass too much. The starts left
// over, fewer than a chunk, go to the scans above. Backwards, the chunks run from the end and
// each from its last start.
template <bool backwards, typename Kernel, std::size_t width>
std::size_t scanChunks(std::string_view hay, const Needle& n) {
    const std::size_t starts = hay.size() - n.bytes.size() + 1;
    const char* h = hay.data();
    Filter f;
    for (std::size_t i = 0; i < Needle::filtered; ++i) f.look(i, n.rarest[i], n);
    const auto skip = n.anyLoose ? Kernel::template skip<width, backwards, true> : Kernel::template skip<width, backwards, false>;
    std::size_t left = starts / chunk, base = backwards ? starts - chunk : 0, misses = 0, since = 0, moves = 0;
    for (; left; --left, base = backwards ? base - chunk : base + chunk) {
        const Stop stop = skip(h, f, base, left, starts);
        std::uint64_t mask = stop.agree;
        base = stop.base;
        left = stop.left;
        const std::size_t travelled = backwards ? starts - chunk - base : base;
        while (mask) {
            const std::size_t bit = backwards ? std::size_t(63 - __builtin_clzll(mask)) : std::size_t(__builtin_ctzll(mask));
            mask &= ~(std::uint64_t(1) << bit);
            if (n.at(h + base + bit)) return base + bit;
            if (++misses > 2 + (travelled - since) / 8192) {
                f.look(width - 1 - moves++ % width, n.mismatch(h + base + bit), n);
                misses = 0;
                since = travelled;
            }
        }
        if (!left) break;
    }
    const std::size_t rest = starts % chunk;
    return backwards ? scanRareBack(hay, 0, rest, n) : scanRare(hay, starts - rest, starts, n);
}

// Without vectors, memchr goes through the text faster than words do while the rarest byte is
// seldom in it; from where it stands often, the words take over.
template <bool backwards>
std::size_t scanPlain(std::string_view hay, const Needle& n) {
    const std::size_t starts = hay.size() - n.bytes.size() + 1;
    std::size_t reached = 0;
    const std::size_t found = backwards ? scanRareBack(hay, 0, starts, n, &reached) : scanRare(hay, 0, starts, n, &reached);
    if (found != std::string_view::npos || reached == (backwards ? 0 : starts)) return found;
    // Two positions: a third costs the words more time than the candidates it stops.
    if (backwards) return scanChunks<backwards, Words, 2>(hay.substr(0, reached + n.bytes.size() - 1), n);
    const std::size_t rest = scanChunks<backwards, Words, 2>(hay.substr(reached), n);
    return rest == std::string_view::npos ? rest : reached + rest;
}

template <bool backwards>
std::size_t scan(std::string_view haystack, std::string_view needle, bool matchcase) {
    if (needle.empty()) return backwards ? haystack.size() : 0;
    if (needle.size() > haystack.size()) return std::string_view::npos;
    const Needle n(needle, matchcase);
    if (!backwards && needle.size() == 1 && !n.loose(0)) {
        const void* found = std::memchr(haystack.data(), needle[0], haystack.size());
        return found ? std::size_t(static_cast<const char*>(found) - haystack.data()) : std::string_view::npos;
    }
    // An unusual pair lets so few candidates through that more positions would only cost time.
#if defined(__x86_64__)
    if (thai::kernel() >= thai::Kernel::Avx512)
        return n.paired ? scanChunks<backwards, Wide, 2>(haystack, n) : scanChunks<backwards, Wide, Needle::filtered>(haystack, n);
#endif
#if defined(__SSE2__)
    if (thai::kernel() >= thai::Kernel::Ssse3)
        return n.paired ? scanChunks<backwards, Narrow, 2>(haystack, n) : scanChunks<backwards, Narrow, 3>(haystack, n);
#endif
    return scanPlain<backwards>(haystack, n);
}

}  // namespace

std::size_t findbytes(std::string_view haystack, std::string_view needle, bool matchcase) {
    return scan<false>(haystack, needle, matchcase);
}

std::size_t rfindbytes(std::string_view haystack, std::string_view needle, bool matchcase) {
    return scan<true>(haystack, needle, matchcase);
}

}  // namespace engine
