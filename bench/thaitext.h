#pragma once

// The text every benchmark works on: Thai words in TIS-620 with stacked marks, about fifty bytes
// a line with CR LF, the same for the same seed.
#include <cstdint>
#include <random>
#include <string>

namespace bench {

// One cell: an optional leading vowel, a consonant, then maybe an upper or lower vowel and a tone.
inline void appendThaiCell(std::string& s, std::mt19937& random) {
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    if (pick(6) == 0) s += char(0xE0 + pick(5));  // a leading vowel
    s += char(0xA1 + pick(46));                    // a consonant
    switch (pick(5)) {
    case 0: s += char(0xD4 + pick(4)); break;  // an upper vowel
    case 1: s += char(0xD8 + pick(2)); break;  // a lower vowel
    case 2: s += char(0xD2); break;            // sara aa, a cell of its own
    default: break;
    }
    if (pick(3) == 0) s += char(0xE8 + pick(4));  // a tone mark
}

// A line of words of two to six cells, ended by CR LF.
inline std::string thaiLine(std::mt19937& random) {
    std::string s;
    while (s.size() < 44) {
        if (!s.empty()) s += ' ';
        for (int n = 2 + int(random() % 5u); n > 0; --n) appendThaiCell(s, random);
    }
    return s + "\r\n";
}

inline std::string thaiText(int lineCount, std::uint32_t seed = 1) {
    std::mt19937 random(seed);
    std::string text;
    text.reserve(std::size_t(lineCount) * 52);
    for (int i = 0; i < lineCount; ++i) text += thaiLine(random);
    return text;
}

}  // namespace bench
