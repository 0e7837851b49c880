/*
 * Counts line feeds, in vector blocks where the processor's kernel allows and byte by byte for the
 * rest.
 */
#include "engine/textedit.h"

#include "thai/widevectors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

std::size_t TextEdit::breaks(std::string_view s) {
    std::size_t n = 0, i = 0;
#if defined(__SSE2__)
    if (thai::kernel() >= thai::Kernel::Ssse3) {
        // Byte counters of 16 lanes, summed before any of them can pass 255.
        const __m128i lf = _mm_set1_epi8('\n');
        while (i + 16 <= s.size()) {
            __m128i counts = _mm_setzero_si128();
            for (int step = 0; step < 255 && i + 16 <= s.size(); ++step, i += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
                // A matching lane compares to 0xFF, which is -1, so subtracting it adds one.
                counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(bytes, lf));
            }
            // Each half's eight counters add up to at most 8 × 255 = 2040, held in 16-bit words 0
            // and 4.
            const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
            n += std::size_t(_mm_cvtsi128_si32(sums)) + std::size_t(_mm_extract_epi16(sums, 4));
        }
    }
#endif
    for (; i < s.size(); ++i) n += s[i] == '\n';
    return n;
}

}  // namespace engine
