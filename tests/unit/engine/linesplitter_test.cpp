#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/linesplitter.h"

namespace {

// The first CR, LF or NUL at or after `from`, found byte by byte.
std::size_t firstEnd(std::string_view text, std::size_t from) {
    const std::size_t at = text.find_first_of(std::string_view("\r\n\0", 3), from);
    return at == std::string_view::npos ? text.size() : at;
}

// Texts of other control bytes (tab, 11, 12, 14), bytes whose low bits are a line end's
// (0x8A, 0x8D, 0x80) and Thai letters, with line ends scattered so that they fall at every place
// of a step of sixteen or eight bytes, from every start.
TEST(FindLineEnd, FindsTheFirstLineEndFromEveryPlace) {
    const std::string others("\t\x0b\x0c\x0e\x8a\x8d\x80\xa1\xe0 a", 11);
    std::mt19937 random(26);
    for (int run = 0; run < 200; ++run) {
        std::string text(std::size_t(random() % 80), 'x');
        for (char& c : text) c = others[random() % others.size()];
        for (int ends = int(random() % 4); ends > 0 && !text.empty(); --ends)
            text[random() % text.size()] = std::string_view("\r\n\0", 3)[random() % 3];
        for (std::size_t from = 0; from <= text.size(); ++from)
            ASSERT_EQ(engine::findLineEnd(text, from), firstEnd(text, from)) << run << " from " << from;
    }
}

}  // namespace
