#include "thai/utf8expansion.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "thai/tis620.h"
#include "thai/utf8.h"
#include "thai/widevectors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace thai {

namespace {

// Characters are written whole, a word or a vector at a time: the room needed past the last one.
constexpr std::size_t slack = 64;

// The UTF-8 of every byte: its bytes in the low three bytes of a word that is copied whole, the
// length in the top byte. The second table gives CR nothing.
using WordTable = std::array<std::uint32_t, 256>;

const std::array<WordTable, 2>& wordTables() {
    static const std::array<WordTable, 2> tables = [] {
        std::array<WordTable, 2> t{};
        for (int b = 0; b < 256; ++b) {
            std::string s;
            appendUtf8(s, tis620ToUnicode(std::uint8_t(b)).value_or(U'\uFFFD'));
            std::uint32_t word = std::uint32_t(s.size()) << 24;
            for (std::size_t i = 0; i < s.size(); ++i) word |= std::uint32_t(std::uint8_t(s[i])) << (8 * i);
            t[0][std::size_t(b)] = t[1][std::size_t(b)] = word;
        }
        t[1]['\r'] = 0;
        return t;
    }();
    return tables;
}

char* expandWords(const char* p, const char* end, char* to, const WordTable& table) {
    static_assert(std::endian::native == std::endian::little, "the table's words are copied byte for byte");
    for (; p < end; ++p) {
        const std::uint32_t word = table[std::uint8_t(*p)];
        std::memcpy(to, &word, sizeof word);
        to += word >> 24;
    }
    return to;
}

#if defined(__x86_64__)

#define KANVELA_WIDE __attribute__((target(KANVELA_WIDE_VECTORS)))

// Every byte from 0x80 on has a UTF-8 of three bytes (Thai, the nine marks and U+FFFD alike):
// per such byte, its first, second and third.
struct Roles {
    alignas(64) std::uint8_t bytes[3][128];
};

const Roles& roles() {
    static const Roles table = [] {
        Roles t{};
        for (std::size_t b = 0; b < 128; ++b)
            for (std::size_t r = 0; r < 3; ++r) t.bytes[r][b] = std::uint8_t(wordTables()[0][0x80 + b] >> (8 * r));
        return t;
    }();
    return table;
}

// A 64-byte chunk's UTF-8 bytes by role, each in the place of its byte: first holds an ASCII
// byte as it is; the second and third roles, zero for ASCII, are paired up by quarters as
// {second of quarter 0, second of 1, third of 0, third of 1} and the same for quarters 2 and 3.
struct ChunkRoles {
    __m512i first;
    __m512i laterOfQuarters[2];
};

KANVELA_WIDE inline ChunkRoles lookUp(__m512i v, __mmask64 high, const __m512i (&table)[6]) {
    const __mmask8 all = 0xFF;  // masked forms: the plain ones leave GCC 12 warning of undefined values
    const __m512i second = _mm512_maskz_permutex2var_epi8(high, table[2], v, table[3]);
    const __m512i third = _mm512_maskz_permutex2var_epi8(high, table[4], v, table[5]);
    return {_mm512_mask2_permutex2var_epi8(table[0], v, high, table[1]),
            {_mm512_maskz_shuffle_i64x2(all, second, third, 0x44), _mm512_maskz_shuffle_i64x2(all, second, third, 0xEE)}};
}

// Per 16-byte quarter of a chunk, where each of 48 places takes its byte from, in first and then
// in the quarter's laterOfQuarters: a byte's three roles go to three places in a row.
struct Interleaves {
    alignas(64) std::uint8_t places[4][64];
};

constexpr Interleaves interleaves = [] {
    Interleaves t{};
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i < 48; ++i) {
            const int byte = i / 3, role = i % 3;
            t.places[q][i] = std::uint8_t(role == 0 ? 16 * q + byte : 64 + 32 * (role - 1) + 16 * (q % 2) + byte);
        }
    return t;
}();

// Every third of the 48 places, from the first: where a byte's first UTF-8 byte goes.
constexpr std::uint64_t firsts = 0x249249249249;

// Writes the UTF-8 of a chunk's first `quarters` quarters: the first UTF-8 byte of each byte not
// dropped, and the other two of each high one.
KANVELA_WIDE inline char* putQuarters(const ChunkRoles& roles, std::uint64_t high, std::uint64_t dropped, int quarters,
                                      const __m512i (&places)[4], char* to) {
    for (int q = 0; q < quarters; ++q) {
        const std::uint64_t later = _pdep_u64(high >> (16 * q) & 0xFFFF, firsts);
        const std::uint64_t kept = _pdep_u64(~dropped >> (16 * q) & 0xFFFF, firsts) | later << 1 | later << 2;
        const __m512i u = _mm512_permutex2var_epi8(roles.first, places[q], roles.laterOfQuarters[q / 2]);
        // Packed in a register and stored whole: packing straight to memory is slow on some processors.
        _mm512_storeu_si512(to, _mm512_maskz_compress_epi8(kept, u));
        to += __builtin_popcountll(kept);
    }
    return to;
}

// Writes the UTF-8 of a chunk's first `quarters` quarters, the bytes after them zero; ASCII with
// nothing to drop is copied as it is.
KANVELA_WIDE inline char* putChunk(__m512i v, int quarters, const __m512i (&table)[6], const __m512i (&places)[4],
                                   __mmask64 dropping, char* to) {
    const std::uint64_t high = _mm512_movepi8_mask(v);
    const std::uint64_t dropped = _mm512_mask_cmpeq_epi8_mask(dropping, v, _mm512_set1_epi8('\r'));
    if ((high | dropped) == 0) {
        _mm512_storeu_si512(to, v);
        return to + 16 * quarters;
    }
    return putQuarters(lookUp(v, high, table), high, dropped, quarters, places, to);
}

// 64 bytes at a time, then the quarters of what is left. Returns where it stopped, fewer than 16
// bytes before the end.
KANVELA_WIDE const char* expandWide(const char* p, const char* end, char*& out, bool dropCr) {
    const Roles& r = roles();
    const __m512i table[6] = {_mm512_load_si512(r.bytes[0]), _mm512_load_si512(r.bytes[0] + 64),
                              _mm512_load_si512(r.bytes[1]), _mm512_load_si512(r.bytes[1] + 64),
                              _mm512_load_si512(r.bytes[2]), _mm512_load_si512(r.bytes[2] + 64)};
    const Interleaves& t = interleaves;
    const __m512i places[4] = {_mm512_load_si512(t.places[0]), _mm512_load_si512(t.places[1]),
                               _mm512_load_si512(t.places[2]), _mm512_load_si512(t.places[3])};
    const __mmask64 dropping = dropCr ? ~__mmask64(0) : 0;  // the bytes whose CR is dropped
    char* to = out;
    for (; end - p >= 64; p += 64) to = putChunk(_mm512_loadu_si512(p), 4, table, places, dropping, to);
    if (const int quarters = int(end - p) / 16; quarters > 0) {
        const __m512i v = _mm512_maskz_loadu_epi8(~__mmask64(0) >> (64 - 16 * quarters), p);
        to = putChunk(v, quarters, table, places, dropping, to);
        p += 16 * quarters;
    }
    out = to;
    return p;
}

// The UTF-8 size of 64 bytes at a time: two more for each high byte, one less for each dropped
// CR. Returns where it stopped, fewer than 64 bytes before the end.
KANVELA_WIDE const char* sizeWide(const char* p, const char* end, bool dropCr, std::size_t& size) {
    const __m512i cr = _mm512_set1_epi8('\r');
    const __mmask64 dropping = dropCr ? ~__mmask64(0) : 0;
    std::size_t n = 0;
    for (; end - p >= 64; p += 64) {
        const __m512i v = _mm512_loadu_si512(p);
        n += 64 + 2 * std::size_t(__builtin_popcountll(_mm512_movepi8_mask(v))) -
             std::size_t(__builtin_popcountll(_mm512_mask_cmpeq_epi8_mask(dropping, v, cr)));
    }
    size += n;
    return p;
}

#undef KANVELA_WIDE

#endif

// Writes the UTF-8 of [p, end) at `to`, which has room for three bytes a byte and the slack.
char* expand(const char* p, const char* end, char* to, bool dropCr) {
#if defined(__x86_64__)
    if (kernel() == Kernel::Avx512) p = expandWide(p, end, to, dropCr);
#endif
    return expandWords(p, end, to, wordTables()[dropCr]);
}

}  // namespace

void appendExpansion(std::string& out, std::string_view bytes, bool dropCr) {
    std::size_t written = out.size();
    out.resize(written + 3 * bytes.size() + slack);
    written = std::size_t(expand(bytes.data(), bytes.data() + bytes.size(), out.data() + written, dropCr) - out.data());
    out.resize(written);
}

std::size_t expansionSize(std::string_view bytes, bool dropCr) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    std::size_t size = 0;
#if defined(__x86_64__)
    if (kernel() == Kernel::Avx512) p = sizeWide(p, end, dropCr, size);
#endif
    // Each byte from 0x80 on gives three.
    for (; p < end; ++p) size += 1 + 2 * (std::uint8_t(*p) >> 7) - (dropCr && *p == '\r');
    return size;
}

}  // namespace thai
