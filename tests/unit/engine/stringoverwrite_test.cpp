/*
 * Checks growing a string to a given size for a callback to fill in place: the count it returns
 * becomes the length, and an exception from it restores the old contents.
 */
#include "engine/stringoverwrite.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(ResizeAndOverwrite, KeepsTheHeldBytesAndWhatTheWriteSaysItWrote) {
    std::string s = "held";
    engine::resizeAndOverwrite(s, 64, [](char* data, std::size_t size) {
        EXPECT_EQ(size, 64u);
        EXPECT_EQ(std::string(data, 4), "held");
        data[4] = '+';
        data[5] = '!';
        // Counted from the start of the buffer: four held bytes plus the two written.
        return std::size_t(6);
    });
    EXPECT_EQ(s, "held+!");
    // The room past the bytes kept is given back as the string's spare capacity.
    EXPECT_GE(s.capacity(), 64u);
    EXPECT_EQ(s.c_str()[6], '\0');
}

TEST(ResizeAndOverwrite, AWriteThatThrowsLeavesTheBytesHeldBefore) {
    std::string s = "held";
    EXPECT_THROW(engine::resizeAndOverwrite(s, 64,
                                            [](char* data, std::size_t) -> std::size_t {
                                                // Written before the throw, so that a length left at
                                                // 64 would show up below.
                                                data[4] = 'x';
                                                throw std::runtime_error("read failed");
                                            }),
                 std::runtime_error);
    EXPECT_EQ(s, "held");
}

}  // namespace
