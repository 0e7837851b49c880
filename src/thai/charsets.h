#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace thai {

// A set of byte values, tested only for membership.
class CharSet {
public:
    // Each pair is an inclusive range of codes.
    CharSet(std::initializer_list<std::pair<int, int>> ranges) {
        for (auto [first, last] : ranges)
            for (int c = first; c <= last; ++c) bits_.set(std::size_t(c));
    }
    bool contains(std::uint8_t c) const { return bits_.test(c); }
    bool contains(char c) const { return contains(static_cast<std::uint8_t>(c)); }

private:
    std::bitset<256> bits_;
};

// Key characters that the Thai layout translates.
extern const CharSet thaikeys;
// Drawn from the glyph atlas; everything else is drawn with the window's font.
extern const CharSet glyphset;
// Combining marks: stacked on the preceding character's cell.
extern const CharSet markset;
// Lower vowels.
extern const CharSet lowerset;
// Upper and lower vowel marks.
extern const CharSet vowelmarkset;
// Tone marks and thanthakhat.
extern const CharSet toneset;
// Maitaikhu.
extern const CharSet taikhuset;
// Characters that may carry the first mark of a cell.
extern const CharSet baseset;
// Characters that belong to a word.
extern const CharSet wordset;

}  // namespace thai
