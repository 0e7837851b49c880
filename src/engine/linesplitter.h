#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// The first CR, LF or NUL in `text` at or after `from`, or the text's size. Sixteen or eight
// bytes at a time: a piece with no byte below 14 holds none of them. In a word, the first byte
// the test flags is the first such byte (the borrows of the subtraction only run towards later
// bytes).
inline std::size_t findLineEnd(std::string_view text, std::size_t from) {
    const auto isEnd = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    std::size_t i = from;
#if defined(__SSE2__)
    // A byte that its minimum with 13 leaves unchanged is below 14.
    const __m128i thirteen = _mm_set1_epi8(13);
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        for (auto low = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, thirteen), bytes))); low;
             low &= low - 1)
            if (const std::size_t at = i + std::size_t(std::countr_zero(low)); isEnd(text[at])) return at;
    }
#endif
    while (i + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        const std::uint64_t below = (word - ones * 14) & ~word & highs;
        if (below == 0) {
            i += 8;
            continue;
        }
        i += std::size_t(std::countr_zero(below)) / 8;
        if (isEnd(text[i])) return i;
        ++i;  // a tab or another control byte
    }
    while (i < text.size() && !isEnd(text[i])) ++i;
    return i;
}

// Cuts a text, fed in pieces, into lines: a line ends at CR LF, a lone CR or a lone LF; a final
// line end starts no further line; the text ends at its first NUL.
template <typename OnLine>
class LineSplitter {
public:
    explicit LineSplitter(OnLine onLine) : onLine_(onLine) {}

    // Returns false once a NUL has ended the text.
    bool feed(std::string_view piece) {
        if (ended_) return false;
        std::size_t i = 0;
        if (afterCR_ && !piece.empty()) {
            afterCR_ = false;
            if (piece[0] == '\n') i = 1;
        }
        while (i < piece.size()) {
            const std::size_t end = findLineEnd(piece, i);
            if (end == piece.size()) {
                partial_.append(piece.substr(i));
                return true;
            }
            if (piece[end] == '\0') {
                partial_.append(piece.substr(i, end - i));
                ended_ = true;
                return false;
            }
            if (partial_.empty()) {
                onLine_(piece.substr(i, end - i));  // the common case: no copy
            } else {
                partial_.append(piece.substr(i, end - i));
                emit();
            }
            i = end + 1;
            if (piece[end] == '\r') {
                if (i == piece.size()) afterCR_ = true;
                else if (piece[i] == '\n') ++i;
            }
        }
        return true;
    }

    // The last line, when the text did not end with a line end.
    void finish() {
        if (!partial_.empty()) emit();
    }

private:
    void emit() {
        onLine_(std::string_view(partial_));
        partial_.clear();
    }

    OnLine onLine_;
    std::string partial_;
    bool afterCR_ = false;
    bool ended_ = false;
};

}  // namespace engine
