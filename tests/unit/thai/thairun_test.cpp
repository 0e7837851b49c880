#include <gtest/gtest.h>

#include <random>
#include <string>

#include "thai/utf8.h"
#include "utf8reading.h"

namespace {

// Long texts of ASCII runs of every length between Thai characters, so that the 16- and 64-byte
// steps of the conversion meet every mix of kept and dropped bytes in each half of a step, and now
// and then a character the run stops at. Read in pieces against a reading of one character at a time.
TEST(ThaiRun, LongMixesOfAsciiAndThaiAreReadAsACharacterAtATimeReadsThem) {
    const std::string ascii = "abcdefghijklmnopqrstuvwxyz0123456789 .,\t\r\n";
    const std::string stops[] = {"“", "é", "\u0E3B", "\u0E5C", "😀", std::string(1, '\0'), "\xB8", "\xE0\xB8"};
    std::mt19937 random(11);
    const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const std::size_t size = 64 + pick(round % 10 == 0 ? 20000 : 2000);
        const unsigned stopRate = round % 3 == 0 ? 0 : 2000;  // one in so many characters
        // From mostly Thai to mostly ASCII.
        const std::size_t longestAscii = std::size_t(4) << pick(5), mostThai = std::size_t(2) << pick(4);
        while (bytes.size() < size) {
            for (std::size_t i = pick(longestAscii + 1); i > 0; --i) bytes += ascii[pick(ascii.size())];
            for (std::size_t thai = 1 + pick(mostThai); thai > 0; --thai)
                thai::appendUtf8(bytes, char32_t(0x0E01 + pick(0x5A)));  // a few of these have no byte
            if (stopRate && pick(stopRate) < 8) bytes += stops[pick(std::size(stops))];
        }
        const auto expected = utf8reading::readByCharacter(bytes);
        for (const std::size_t piece : {SIZE_MAX, std::size_t(61)}) {
            SCOPED_TRACE("round " + std::to_string(round) + ", pieces of " + std::to_string(piece));
            const auto r = utf8reading::readInPieces(bytes, piece);
            ASSERT_FALSE(r.stuck);
            ASSERT_EQ(r.state, expected.state);
            EXPECT_EQ(r.unholdable, expected.unholdable);
            if (r.state == utf8reading::State::Ended || r.state == utf8reading::State::Unholdable) {
                ASSERT_EQ(r.text, expected.text);
            }
        }
    }
}

}  // namespace
