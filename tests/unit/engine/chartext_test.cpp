// The text as a screen reader counts it: offsets, the bytes of a range and the pieces around a
// character.
#include <gtest/gtest.h>

#include <string>

#include "engine/chartext.h"

namespace {

using Span = engine::CharText::Span;
using Unit = engine::CharText::Unit;

// "กิ่ง ab", an empty line and "x": KO KAI with SARA I and MAI EK, NGO NGU, a blank, "ab".
// Characters: 0..6 the first line, 7 its line feed, 8 the empty line's, 9 "x", 10 its line feed.
const std::string text = "\xA1\xD4\xE8\xA7 ab\r\n\r\nx";

struct Fixture : ::testing::Test {
    engine::LineList lines;
    engine::CharText chars{lines};
    void SetUp() override { lines.setText(text); }
};

using CharTextTest = Fixture;

TEST_F(CharTextTest, OffsetsCountABytePerCharacterAndALineFeedPerLineEnd) {
    EXPECT_EQ(chars.count(), 11);
    struct Case {
        int line;
        std::size_t byte;
        std::int64_t offset;
    };
    for (const Case c : {Case{0, 0, 0}, {0, 4, 4}, {0, 7, 7}, {1, 0, 8}, {2, 0, 9}, {2, 1, 10}, {3, 0, 11}}) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(chars.offset(c.line, c.byte), c.offset);
        EXPECT_EQ(chars.place(c.offset), std::make_pair(c.line, c.byte));
    }
    EXPECT_EQ(chars.offset(0, 99), 7) << "a byte past the line's end is its line feed";
    EXPECT_EQ(chars.place(-3), std::make_pair(0, std::size_t(0)));
    EXPECT_EQ(chars.place(99), std::make_pair(3, std::size_t(0)));
    // Whole-text offsets: the first line's CR at 7 and LF at 8 are both its line feed.
    for (const auto& [whole, offset] : {std::pair{0, 0}, {6, 6}, {7, 7}, {8, 7}, {9, 8}, {10, 8}, {11, 9}, {14, 11}})
        EXPECT_EQ(chars.fromWhole(whole), offset) << whole;
}

TEST_F(CharTextTest, BytesOfARangeWriteEachLineEndAsALineFeed) {
    EXPECT_EQ(chars.bytes(0, 11), "\xA1\xD4\xE8\xA7 ab\n\nx\n");
    EXPECT_EQ(chars.bytes(5, 9), "ab\n\n");
    EXPECT_EQ(chars.bytes(10, 99), "\n");
    EXPECT_EQ(chars.bytes(6, 2), "");
}

TEST_F(CharTextTest, PiecesAroundACharacter) {
    struct Case {
        std::int64_t offset;
        Unit unit;
        Span at, before, after;
    };
    const Case cases[] = {
        // A cell is its base with the marks on it, whichever of them is asked.
        {0, Unit::Cell, {0, 3}, {0, 0}, {3, 4}},
        {2, Unit::Cell, {0, 3}, {0, 0}, {3, 4}},
        {3, Unit::Cell, {3, 4}, {0, 3}, {4, 5}},
        {7, Unit::Cell, {7, 8}, {6, 7}, {8, 9}},
        // Words and the runs between them stop at the line's end.
        {1, Unit::Word, {0, 4}, {0, 0}, {4, 5}},
        {4, Unit::Word, {4, 5}, {0, 4}, {5, 7}},
        {6, Unit::Word, {5, 7}, {4, 5}, {7, 8}},
        {9, Unit::Word, {9, 10}, {8, 9}, {10, 11}},
        // A line takes its line feed.
        {3, Unit::Line, {0, 8}, {0, 0}, {8, 9}},
        {8, Unit::Line, {8, 9}, {0, 8}, {9, 11}},
        {10, Unit::Line, {9, 11}, {8, 9}, {11, 11}},
        // Nothing at the text's end.
        {11, Unit::Cell, {11, 11}, {10, 11}, {11, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " unit " << int(c.unit));
        EXPECT_EQ(chars.at(c.offset, c.unit), c.at);
        EXPECT_EQ(chars.before(c.offset, c.unit), c.before);
        EXPECT_EQ(chars.after(c.offset, c.unit), c.after);
    }
}

// Lines of every length up to a few blocks' worth: each character's place found by the search
// over the line starts agrees with a count from the start.
TEST(CharText, PlacesAgreeWithACountFromTheStartOverManyBlocks) {
    engine::LineList lines;
    std::string t;
    for (int i = 0; i < 3000; ++i) t += std::string(std::size_t(i % 7), 'a') + "\r\n";
    lines.setText(t);
    const engine::CharText chars(lines);
    std::int64_t offset = 0;
    for (int line = 0; line < lines.count(); ++line) {
        for (std::size_t byte = 0; byte <= lines[line].size(); ++byte, ++offset) {
            ASSERT_EQ(chars.place(offset), std::make_pair(line, byte)) << offset;
            ASSERT_EQ(chars.offset(line, byte), offset);
        }
    }
    EXPECT_EQ(offset, chars.count());
}

}  // namespace
