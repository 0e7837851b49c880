#include "thai/utf8text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "thai/tis620.h"
#include "thai/utf8.h"

namespace {

using namespace std::string_literals;
using thai::classifyUtf8;
using thai::LineEnd;
using thai::Utf8Form;

// The result when it is of kind T.
template <class T>
std::optional<T> as(const thai::Utf8Classification& result) {
    if (const T* r = std::get_if<T>(&result)) return *r;
    return std::nullopt;
}

std::string repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::string bom = "\xEF\xBB\xBF";

// Real Thai, with tone marks, sara am and Windows' punctuation, in UTF-8 and in TIS-620.
const struct Word {
    const char* utf8;
    std::string tis620;
} words[] = {
    {"ภาษาไทย", "\xC0\xD2\xC9\xD2\xE4\xB7\xC2"},
    {"สวัสดีครับ", "\xCA\xC7\xD1\xCA\xB4\xD5\xA4\xC3\xD1\xBA"},
    {"กรุงเทพมหานคร", "\xA1\xC3\xD8\xA7\xE0\xB7\xBE\xC1\xCB\xD2\xB9\xA4\xC3"},
    {"น้ำแข็ง", "\xB9\xE9\xD3\xE1\xA2\xE7\xA7"},
    {"ผู้ใหญ่ กี่โมง", "\xBC\xD9\xE9\xE3\xCB\xAD\xE8 \xA1\xD5\xE8\xE2\xC1\xA7"},
    {"“สวัสดี…” ‘๑–๙’ — • €", "\x93\xCA\xC7\xD1\xCA\xB4\xD5\x85\x94 \x91\xF1\x96\xF9\x92 \x97 \x95 \x80"},
};

TEST(Utf8Text, ThaiWordsBothWays) {
    for (const Word& w : words) {
        SCOPED_TRACE(w.utf8);
        const auto read = as<thai::Utf8Text>(classifyUtf8(w.utf8));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, w.tis620);
        EXPECT_EQ(thai::tis620ToUtf8(w.tis620), w.utf8);
        EXPECT_EQ(thai::utf8File(w.tis620 + "\r\n", read->form), w.utf8);
    }
}

TEST(Utf8Text, ReadingKeepsTheFormOfTheFile) {
    const struct {
        const char* what;
        std::string file, text;
        Utf8Form form;
    } cases[] = {
        {"CR LF", "ก\r\nข\r\n", "\xA1\r\n\xA2\r\n", {false, LineEnd::CrLf, true}},
        {"LF, no final line end", "ก\nข", "\xA1\n\xA2", {false, LineEnd::Lf, false}},
        {"byte-order mark", bom + "ก\n", "\xA1\n", {true, LineEnd::Lf, true}},
        {"ASCII after a byte-order mark", bom + "ab\r\n", "ab\r\n", {true, LineEnd::CrLf, true}},
        {"a byte-order mark alone", bom, "", {true, LineEnd::CrLf, false}},
        {"no line end at all", "ก", "\xA1", {false, LineEnd::CrLf, false}},
        {"mixed ends: the first counts", "ก\nข\r\n", "\xA1\n\xA2\r\n", {false, LineEnd::Lf, true}},
        {"a lone CR counts as CR LF", "ก\rข\n", "\xA1\r\xA2\n", {false, LineEnd::CrLf, true}},
        {"a final lone CR is a final line end", "ก\r", "\xA1\r", {false, LineEnd::CrLf, true}},
        {"NUL ends the text, bytes after it are never looked at", "a\nก\0é\xFF"s, "a\n\xA1", {false, LineEnd::Lf, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = as<thai::Utf8Text>(classifyUtf8(c.file));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, c.text);
        EXPECT_EQ(read->form, c.form);
    }
}

TEST(Utf8Text, BytesThatAreNotUtf8OrMeanTheSameEitherWay) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"ASCII alone", "plain\r\ntext\n"},
        {"TIS-620 Thai", "\xC0\xD2\xC9\xD2\xE4\xB7\xC2\r\n"},
        {"TIS-620 that starts as UTF-8: รถไฟ", "\xC3\xB6\xE4\xBF"},
        {"a stray continuation byte", "ก\x80"},
        {"overlong forms", "\xC0\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF"},
        {"a surrogate", "ก\xED\xA0\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
        {"truncated at the end", "ก\xE0\xB8"},
        {"truncated before ASCII", "\xE0\xB8" "a"},
        {"invalid after a character without a byte", "é ก \xFF"},
        {"ASCII until a NUL", "ab\0ก"s},
        {"a long ASCII text until a NUL", repeat("plain text ", 9) + "\0"s + repeat("plain text ", 9) + "ก"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(std::holds_alternative<thai::NotUtf8>(classifyUtf8(c.file))) << c.what;
}

TEST(Utf8Text, TheFirstCharacterWithoutAByteAndItsLine) {
    const struct {
        std::string file, character;
        std::size_t line;
    } cases[] = {
        {"é", "é", 1},
        {"ก é ü", "é", 1},
        {"ก\r\nข\n😀", "😀", 3},
        {"a\rb\r\n\nΩ", "Ω", 4},
        {"ก\n\u00A0", "\u00A0", 2},  // Windows-874 has a no-break space, TIS-620 none
        {"\u201A", "\u201A", 1},  // Windows-1252's low quote, not Windows-874's
        {"กฺ\u0E3B", "\u0E3B", 1},  // a hole in the Thai block
        {"\xC3\xB6", "ö", 1},  // TIS-620 รถ that is UTF-8 throughout
        {bom + "\n\n中文", "中", 3},
    };
    for (const auto& c : cases) {
        const auto found = as<thai::Unholdable>(classifyUtf8(c.file));
        ASSERT_TRUE(found) << c.file;
        EXPECT_EQ(found->character, c.character) << c.file;
        EXPECT_EQ(found->line, c.line) << c.file;
    }
}

// The conversion works in blocks; sequences and ASCII runs cross their edges.
TEST(Utf8Text, LongTextsAcrossBlocks) {
    for (const std::string& lead : {""s, "a"s, "ab"s}) {
        const std::string utf8 = lead + repeat("ภาษาไทย “น้ำ” abcdefghij\r\n", 5000);
        const auto read = as<thai::Utf8Text>(classifyUtf8(utf8));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, lead + repeat("\xC0\xD2\xC9\xD2\xE4\xB7\xC2 \x93\xB9\xE9\xD3\x94 abcdefghij\r\n", 5000));

        const auto found = as<thai::Unholdable>(classifyUtf8(utf8 + "ก😀"));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->line, 5001u);
        EXPECT_TRUE(std::holds_alternative<thai::NotUtf8>(classifyUtf8(utf8 + "\xB8")));
    }
    EXPECT_TRUE(std::holds_alternative<thai::NotUtf8>(classifyUtf8(repeat("ascii ", 30000))));
}

// Thai text goes through 16 bytes at a time where the processor allows; whatever is not ASCII or
// Thai must be found wherever it falls, also where a character crosses from one such chunk into
// the next.
TEST(Utf8Text, EachKindOfCharacterIsFoundWhereverItFalls) {
    const std::string tis620 = repeat("\xC0\xD2\xC9\xD2\xE4\xB7\xC2 \xB9\xE9\xD3" "ab\xA1\xC3\xD8\xA7", 3);
    for (std::size_t at = 0; at <= tis620.size(); ++at) {
        SCOPED_TRACE(at);
        const std::string before = thai::tis620ToUtf8(tis620.substr(0, at)), after = thai::tis620ToUtf8(tis620.substr(at));
        const auto quoted = as<thai::Utf8Text>(classifyUtf8(before + "“" + after));
        ASSERT_TRUE(quoted);
        EXPECT_EQ(quoted->text, tis620.substr(0, at) + "\x93" + tis620.substr(at));
        for (const std::string& none : {"\u0E3B"s, "\u0E5C"s, "😀"s}) {
            const auto found = as<thai::Unholdable>(classifyUtf8(before + none + after));
            ASSERT_TRUE(found);
            EXPECT_EQ(found->character, none);
        }
        // Before a NUL: what came before it, unless that is ASCII alone.
        const auto ended = classifyUtf8(before + "\0\xFF"s + after);
        if (before.size() == at) {
            EXPECT_TRUE(std::holds_alternative<thai::NotUtf8>(ended));
        } else {
            EXPECT_EQ(as<thai::Utf8Text>(ended).value_or(thai::Utf8Text{}).text, tis620.substr(0, at));
        }
        EXPECT_TRUE(std::holds_alternative<thai::NotUtf8>(classifyUtf8(before + "\xB8" + after)));
        EXPECT_TRUE(std::holds_alternative<thai::NotUtf8>(classifyUtf8(before + "\xE0\xB8" + after)));
    }
}

// Every character of the Thai block, in the middle of a long Thai run, against the table.
TEST(Utf8Text, TheThaiBlockInARunHasTheBytesOfTheTable) {
    const std::string run = repeat("ภาษาไทย", 5);
    for (char32_t ch = 0x0E00; ch < 0x0E80; ++ch) {
        std::string utf8;
        thai::appendUtf8(utf8, ch);
        const auto result = classifyUtf8(run + utf8 + run);
        const auto byte = thai::unicodeToTis620(ch);
        if (const auto read = as<thai::Utf8Text>(result)) {
            EXPECT_EQ(read->text, thai::utf8ToTis620(run) + char(byte.value_or(0)) + thai::utf8ToTis620(run)) << utf8;
        }
        EXPECT_EQ(std::holds_alternative<thai::Unholdable>(result), !byte) << utf8;
    }
}

TEST(Utf8Text, SavingWritesTheTextInTheFormItCameIn) {
    const struct {
        const char* what;
        std::string wholeText;
        Utf8Form form;
        std::string file;
    } cases[] = {
        {"CR LF", "\xA1\r\n\xA2\r\n", {false, LineEnd::CrLf, true}, "ก\r\nข\r\n"},
        {"LF", "\xA1\r\n\xA2\r\n", {false, LineEnd::Lf, true}, "ก\nข\n"},
        {"no final line end", "\xA1\r\n\xA2\r\n", {false, LineEnd::Lf, false}, "ก\nข"},
        {"empty lines at the end", "\xA1\r\n\r\n\r\n", {false, LineEnd::Lf, true}, "ก\n\n\n"},
        {"a byte-order mark", "\x93\xA1\x94\r\n", {true, LineEnd::CrLf, true}, bom + "“ก”\r\n"},
        {"one empty line of an empty file", "\r\n", {true, LineEnd::CrLf, false}, bom},
        {"a byte without a character", "\xFF\x81\r\n", {false, LineEnd::Lf, true}, "\uFFFD\uFFFD\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(thai::utf8File(c.wholeText, c.form), c.file) << c.what;
}

}  // namespace
