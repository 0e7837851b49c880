// The names a screen reader gives the virtual keyboard's characters.
#include "thai/keytables.h"
#include "thai/tis620.h"
#include "thai/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The characters of s; none when s is not well-formed UTF-8.
std::optional<std::u32string> decode(std::string_view s) {
    // takeUtf8 cuts the character it reads off the front of s, which is what ends the loop. One
    // malformed sequence discards the characters already decoded.
    std::u32string out;
    while (!s.empty()) {
        const std::optional<char32_t> ch = thai::takeUtf8(s);
        if (!ch) return std::nullopt;
        out += *ch;
    }
    return out;
}

// Both ends count. A blank lies outside, so a name with a second blank fails the test below.
bool thaiLetterOrSign(char32_t ch) { return ch >= U'\u0E01' && ch <= U'\u0E5B'; }

TEST(PadNames, EachIsItsCharacterABlankAndAThaiNameInCodeOrder) {
    std::set<std::string_view> seen;
    int previous = 0;
    for (const thai::CharName& n : thai::padnames) {
        SCOPED_TRACE(n.name);
        // Strictly greater, so a code listed twice fails as well.
        EXPECT_GT(n.code, previous) << "out of code order: the lookup would miss it";
        previous = n.code;
        EXPECT_TRUE(seen.insert(n.name).second) << "two characters named alike";

        const std::optional<std::u32string> name = decode(n.name);
        ASSERT_TRUE(name) << "not UTF-8";
        // Character, blank and at least one letter, as in "ฤ ฤ". Stopping here keeps the indexing
        // and substr(2) below within the string.
        ASSERT_GE(name->size(), 3u);
        // A code without a character gives an empty optional, which equals no character, so it
        // fails too.
        EXPECT_EQ((*name)[0], thai::tis620ToUnicode(n.code)) << "names another character";
        EXPECT_EQ((*name)[1], U' ');
        for (char32_t ch : name->substr(2)) EXPECT_TRUE(thaiLetterOrSign(ch)) << std::hex << unsigned(ch);
    }
}

TEST(PadNames, LookupFindsThePadsCodesAndNothingElse) {
    const std::pair<int, std::string_view> cases[] = {
        {0xA1, "ก ไก่"},     {0xA3, "ฃ ขวด"},    {0xC4, "ฤ ฤ"},      {0xC9, "ษ ฤๅษี"},
        {0xD1, "ั ไม้หันอากาศ"}, {0xE8, "่ ไม้เอก"},  {0xDF, "฿ บาท"},     {0xF0, "๐ ศูนย์"},
        {0xFB, "๛ โคมูตร"},   {0xED, ""} /* nikhahit */, {0xEE, ""} /* yamakkan */, {0xFA, ""} /* angkhankhu */,
        {0xA0, ""},          {'a', ""},          {0xDB, ""},         {0xFF, ""},
    };
    // Codes without a name must give an empty string, be they ASCII, unassigned or signs left
    // unnamed on purpose.
    for (const auto& [code, name] : cases) EXPECT_EQ(thai::padname(std::uint8_t(code)), name) << std::hex << code;
}

TEST(PadNames, EveryLetterChoiceIsNamed) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (int slot = 1; slot <= 8; ++slot) {
            // Empty slots have no character to name and are passed over. Letters A to Z and slots
            // 1 to 8 are the whole table; azchoice throws beyond them.
            if (const std::uint8_t code = thai::azchoice(letter, slot); code != thai::emptyslot) {
                EXPECT_FALSE(thai::padname(code).empty()) << letter << slot;
            }
        }
    }
}

}  // namespace
