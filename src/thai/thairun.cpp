#include "thai/thairun.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "thai/tis620.h"
#include "thai/widevectors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace thai {

namespace {

// The bytes of U+0E00..U+0E7F, E0 B8 80..E0 B9 BF; 0 for those without one.
const std::array<std::uint8_t, 128>& thaiBlock() {
    static const std::array<std::uint8_t, 128> table = [] {
        std::array<std::uint8_t, 128> t{};
        for (char32_t i = 0; i < t.size(); ++i) t[i] = unicodeToTis620(0x0E00 + i).value_or(0);
        return t;
    }();
    return table;
}

#if defined(__x86_64__)

// Per set of bits of an 8-bit mask, the places of those bits in order and how many there are:
// the shuffle that packs the chosen bytes of half a chunk.
struct Packing {
    std::uint8_t places[8];
    std::uint8_t count;
};

const std::array<Packing, 256>& packings() {
    static const std::array<Packing, 256> table = [] {
        std::array<Packing, 256> t{};
        for (unsigned mask = 0; mask < 256; ++mask)
            for (std::uint8_t i = 0; i < 8; ++i)
                if (mask >> i & 1) t[mask].places[t[mask].count++] = i;
        return t;
    }();
    return table;
}

// 16 bytes at a time. A chunk is taken whole when every byte is ASCII other than NUL or part of
// an E0 B8/B9 xx sequence with a byte; a sequence may begin in one chunk and end in the next.
// A Thai character's byte is 0xA0 + its place in the block, the middle byte's low bit and the
// last byte's low six, and has a byte for the places 0x01..0x3A and 0x3F..0x5B. It is put at
// its last byte, and the bytes kept are packed with a shuffle.
__attribute__((target("ssse3"))) const char* convertChunks(const char* p, const char* limit, char*& out) {
    const auto& packing = packings();
    const __m128i zero = _mm_setzero_si128();
    char* to = out;
    __m128i before = zero;      // the chunk before, whose last bytes may begin a sequence
    __m128i leadsBefore = zero;  // its E0 bytes
    unsigned carried = 0;        // the E0 bytes among its last two, as bits 14 and 15
    while (limit - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned high = unsigned(_mm_movemask_epi8(v));
        const unsigned nul = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)));
        if ((high | nul | carried) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
            to += 16;
            p += 16;
            before = v;
            leadsBefore = zero;
            continue;
        }
        const __m128i leads = _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xE0)));
        const unsigned lead = unsigned(_mm_movemask_epi8(leads));
        const unsigned middle = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(0xFE))), _mm_set1_epi8(char(0xB8)))));
        const unsigned continuation = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(0xC0))), _mm_set1_epi8(char(0x80)))));
        const unsigned middles = ((lead << 1) | (carried >> 15)) & 0xFFFF;
        const unsigned lasts = ((lead << 2) | (carried >> 14)) & 0xFFFF;
        // Each byte's place in the Thai block, were it the last of a sequence.
        const __m128i previous = _mm_alignr_epi8(v, before, 15);
        const __m128i place = _mm_or_si128(_mm_and_si128(v, _mm_set1_epi8(0x3F)),
                                           _mm_slli_epi16(_mm_and_si128(previous, _mm_set1_epi8(1)), 6));
        const __m128i low = _mm_sub_epi8(place, _mm_set1_epi8(0x01)), upper = _mm_sub_epi8(place, _mm_set1_epi8(0x3F));
        const unsigned assigned = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8(0x39)), low),
                         _mm_cmpeq_epi8(_mm_min_epu8(upper, _mm_set1_epi8(0x1C)), upper))));
        if ((middles & ~middle) | (lasts & ~continuation) | (lasts & ~assigned) | (high ^ (lead | middles | lasts)) | nul)
            break;
        const __m128i isLast = _mm_alignr_epi8(leads, leadsBefore, 14);
        const __m128i bytes = _mm_or_si128(_mm_and_si128(isLast, _mm_add_epi8(place, _mm_set1_epi8(char(0xA0)))),
                                           _mm_andnot_si128(isLast, v));
        const unsigned kept = (~high & 0xFFFF) | lasts;
        const Packing& first = packing[kept & 0xFF];
        const Packing& second = packing[kept >> 8];
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to),
                         _mm_shuffle_epi8(bytes, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first.places))));
        to += first.count;
        const __m128i secondPlaces = _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(second.places)),
                                                  _mm_set1_epi8(8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(bytes, secondPlaces));
        to += second.count;
        before = v;
        leadsBefore = leads;
        carried = lead & 0xC000;
        p += 16;
    }
    out = to;
    // A sequence begun in the last chunk taken is left whole to what follows.
    return carried ? p - 16 + __builtin_ctz(carried) : p;
}


// 64 bytes at a time, as convertChunks takes 16, with the kept bytes packed by the processor.
__attribute__((target(KANVELA_WIDE_VECTORS))) const char* convertWideChunks(
    const char* p, const char* limit, char*& out) {
    const __m512i zero = _mm512_setzero_si512();
    // Each byte's place takes the byte before it; the first takes the last of the chunk before.
    alignas(64) static constexpr std::uint8_t previousPlaces[64] = {
        127, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
        21,  22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
        43,  44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62};
    const __m512i places = _mm512_load_si512(previousPlaces);
    char* to = out;
    __m512i before = zero;
    std::uint64_t carried = 0;  // the E0 bytes among the last two of the chunk before, as bits 62 and 63
    while (limit - p >= 64) {
        const __m512i v = _mm512_loadu_si512(p);
        const std::uint64_t high = _mm512_movepi8_mask(v);
        const std::uint64_t nul = _mm512_cmpeq_epi8_mask(v, zero);
        if ((high | nul | carried) == 0) {
            _mm512_storeu_si512(to, v);
            to += 64;
            p += 64;
            before = v;
            continue;
        }
        const std::uint64_t lead = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(0xE0)));
        const std::uint64_t middle =
            _mm512_cmpeq_epi8_mask(_mm512_and_si512(v, _mm512_set1_epi8(char(0xFE))), _mm512_set1_epi8(char(0xB8)));
        const std::uint64_t continuation =
            _mm512_cmpeq_epi8_mask(_mm512_and_si512(v, _mm512_set1_epi8(char(0xC0))), _mm512_set1_epi8(char(0x80)));
        const std::uint64_t middles = (lead << 1) | (carried >> 63);
        const std::uint64_t lasts = (lead << 2) | (carried >> 62);
        const __m512i previous = _mm512_permutex2var_epi8(v, places, before);
        const __m512i place = _mm512_or_si512(_mm512_and_si512(v, _mm512_set1_epi8(0x3F)),
                                              _mm512_slli_epi16(_mm512_and_si512(previous, _mm512_set1_epi8(1)), 6));
        const std::uint64_t assigned =
            _mm512_cmple_epu8_mask(_mm512_sub_epi8(place, _mm512_set1_epi8(0x01)), _mm512_set1_epi8(0x39)) |
            _mm512_cmple_epu8_mask(_mm512_sub_epi8(place, _mm512_set1_epi8(0x3F)), _mm512_set1_epi8(0x1C));
        if ((middles & ~middle) | (lasts & ~continuation) | (lasts & ~assigned) | (high ^ (lead | middles | lasts)) | nul)
            break;
        const __m512i bytes = _mm512_mask_blend_epi8(lasts, v, _mm512_add_epi8(place, _mm512_set1_epi8(char(0xA0))));
        const std::uint64_t kept = ~high | lasts;
        _mm512_storeu_si512(to, _mm512_maskz_compress_epi8(kept, bytes));
        to += __builtin_popcountll(kept);
        before = v;
        carried = lead & (std::uint64_t(3) << 62);
        p += 64;
    }
    out = to;
    return carried ? p - 64 + __builtin_ctzll(carried) : p;
}

#endif

// Whether eight bytes are all ASCII and none is NUL.
bool plainAscii(const char* p) {
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return ((w | ((w - ones) & ~w)) & highs) == 0;
}

}  // namespace

const char* convertThaiRun(const char* p, const char* limit, const char* end, char*& to) {
#if defined(__x86_64__)
    const Kernel k = kernel();
    if (k == Kernel::Avx512) p = convertWideChunks(p, limit, to);
    if (k >= Kernel::Ssse3) p = convertChunks(p, limit, to);
#endif
    const auto& thai = thaiBlock();
    while (p < limit) {
        const auto c = std::uint8_t(*p);
        if (c < 0x80) {
            if (limit - p >= 8 && plainAscii(p)) {
                std::memcpy(to, p, 8);
                to += 8;
                p += 8;
                continue;
            }
            if (c == 0) break;
            *to++ = char(c);
            ++p;
            continue;
        }
        if (c != 0xE0 || end - p < 3 || (std::uint8_t(p[1]) & 0xFE) != 0xB8 || (std::uint8_t(p[2]) & 0xC0) != 0x80) break;
        const std::uint8_t b = thai[((p[1] & 1) << 6) | (p[2] & 0x3F)];
        if (b == 0) break;
        *to++ = char(b);
        p += 3;
    }
    return p;
}

}  // namespace thai
