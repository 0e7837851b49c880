/*
 * Tests reading UTF-8 into TIS-620: the text, the form found, and the state in which the reader
 * stops. Nearly every test goes through read(), which gives the bytes to the reader in pieces and
 * fails if it gets stuck. Tables of small files fix the rules, each tried with several sizes of
 * piece and room. Longer texts then move characters across chunk edges, and random ones are
 * compared with readByCharacter(). The outcomes differ in rank: broken UTF-8 anywhere before a NUL
 * outweighs an earlier character without a byte.
 */
#include "thai/utf8text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "thai/tis620.h"
#include "thai/utf8.h"
#include "thai/textfilewriter.h"
#include "utf8reading.h"

namespace {

using namespace std::string_literals;
using thai::Encoding;
using thai::LineEnd;
using thai::TextFormat;
using utf8reading::Read;
using utf8reading::State;

std::string repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The reader, as a file is read.
Read read(std::string_view bytes, std::size_t piece = SIZE_MAX, std::size_t room = SIZE_MAX) {
    Read r = utf8reading::readInPieces(bytes, piece, room);
    EXPECT_FALSE(r.stuck) << "the reader takes nothing";
    return r;
}

// The ways of giving a file to the reader that cut its characters and runs in every place.
constexpr std::pair<std::size_t, std::size_t> splits[] = {{SIZE_MAX, SIZE_MAX}, {1, SIZE_MAX}, {2, 1},
                                                          {5, 3},               {64, 7},       {100, SIZE_MAX}};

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
        // The LF added here is what the form below is found from; a file without a line end would
        // count as CR LF.
        const Read r = read(w.utf8 + "\n"s);
        ASSERT_TRUE(r.utf8());
        EXPECT_EQ(r.text, w.tis620 + "\n");
        EXPECT_EQ(thai::tis620ToUtf8(w.tis620), w.utf8);
        std::string saved;
        // The writer is given CR LF and must write LF, since the form read from the file says so.
        thai::TextFileWriter(*r.form).put(w.tis620 + "\r\n", true, saved);
        EXPECT_EQ(saved, w.utf8 + "\n"s);
    }
}

// The text keeps the line ends of the file as they are, even mixed ones; only the form tells which
// counts. Reading therefore does not turn LF into CR LF.
TEST(Utf8Text, ReadingKeepsTheFormOfTheFile) {
    const struct {
        const char* what;
        std::string file, text;
        TextFormat form;
    } cases[] = {
        {"CR LF", "ก\r\nข\r\n", "\xA1\r\n\xA2\r\n", {Encoding::Utf8, LineEnd::CrLf, true}},
        {"LF, no final line end", "ก\nข", "\xA1\n\xA2", {Encoding::Utf8, LineEnd::Lf, false}},
        {"byte-order mark", bom + "ก\n", "\xA1\n", {Encoding::Utf8Bom, LineEnd::Lf, true}},
        {"ASCII after a byte-order mark", bom + "ab\r\n", "ab\r\n", {Encoding::Utf8Bom, LineEnd::CrLf, true}},
        {"a byte-order mark alone: no line end, so CR LF", bom, "", {Encoding::Utf8Bom, LineEnd::CrLf, true}},
        {"no line end at all: CR LF after every line", "ก", "\xA1", {Encoding::Utf8, LineEnd::CrLf, true}},
        {"mixed ends: the first counts", "ก\nข\r\n", "\xA1\n\xA2\r\n", {Encoding::Utf8, LineEnd::Lf, true}},
        {"a lone CR counts as CR LF", "ก\rข\n", "\xA1\r\xA2\n", {Encoding::Utf8, LineEnd::CrLf, true}},
        {"a final lone CR is a final line end", "ก\r", "\xA1\r", {Encoding::Utf8, LineEnd::CrLf, true}},
        {"NUL ends the text, bytes after it are never looked at", "a\nก\0é\xFF"s, "a\n\xA1", {Encoding::Utf8, LineEnd::Lf, false}},
        {"ASCII alone is TIS-620, its line ends kept", "a\nb", "a\nb", {Encoding::Tis620, LineEnd::Lf, false}},
        {"ASCII up to a NUL after a line end", "a\r\n\0b"s, "a\r\n", {Encoding::Tis620, LineEnd::CrLf, true}},
        {"an empty file", "", "", {Encoding::Tis620, LineEnd::CrLf, true}},
    };
    for (const auto& c : cases)
        for (const auto& [piece, room] : splits) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece) + ", room " + std::to_string(room));
            // With pieces of one byte, the three bytes of ก come in three turns, and a CR comes
            // without the LF after it.
            const Read r = read(c.file, piece, room);
            EXPECT_EQ(r.state, State::Ended);
            EXPECT_EQ(r.text, c.text);
            EXPECT_EQ(r.form, c.form);
        }
}

// Two outcomes pass here: NotUtf8, and Ended with TIS-620 as the encoding, as for ASCII alone.
// Thai after a NUL changes nothing, since reading ends at the NUL.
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
        for (const auto& [piece, room] : splits) {
            const Read r = read(c.file, piece, room);
            EXPECT_FALSE(r.utf8()) << c.what << ", pieces of " << piece;
            // "é ก \xFF" needs this check: é has no byte, but the broken byte after it decides.
            EXPECT_NE(r.state, State::Unholdable) << c.what << ", pieces of " << piece;
        }
}

TEST(Utf8Text, TheFirstCharacterWithoutAByte) {
    const struct {
        std::string file, character;
    } cases[] = {
        {"é", "é"},
        {"ก é ü", "é"},
        {"ก\r\nข\n😀", "😀"},
        {"ก\n\u00A0", "\u00A0"},  // Windows-874 has a no-break space, TIS-620 none
        {"\u201A", "\u201A"},  // Windows-1252's low quote, not Windows-874's
        {"กฺ\u0E3B", "\u0E3B"},  // a hole in the Thai block
        {"\xC3\xB6", "ö"},  // TIS-620 รถ that is UTF-8 throughout
        {bom + "\n\n中文", "中"},
    };
    for (const auto& c : cases)
        for (const auto& [piece, room] : splits) {
            const Read r = read(c.file, piece, room);
            EXPECT_EQ(r.state, State::Unholdable) << c.file << ", pieces of " << piece;
            // Only the first such character is reported, and whole, however its bytes were cut: of
            // "ก é ü" it is é.
            EXPECT_EQ(r.unholdable, c.character) << c.file << ", pieces of " << piece;
        }
}

// Runs of ASCII and Thai go through many bytes at a time where the processor allows; sequences
// and runs cross the edges of those chunks and of the pieces given.
TEST(Utf8Text, LongTextsAcrossChunksAndPieces) {
    // A lead of 0, 1 or 2 bytes shifts the three-byte characters, so that each of their bytes gets
    // to lie at a chunk's edge.
    for (const std::string& lead : {""s, "a"s, "ab"s}) {
        // One repeat takes 50 bytes in UTF-8 and 26 in TIS-620, so the whole is 250000 bytes read
        // into 130000.
        const std::string utf8 = lead + repeat("ภาษาไทย “น้ำ” abcdefghij\r\n", 5000);
        const std::string tis620 = lead + repeat("\xC0\xD2\xC9\xD2\xE4\xB7\xC2 \x93\xB9\xE9\xD3\x94 abcdefghij\r\n", 5000);
        for (const std::size_t piece : {std::size_t(4093), SIZE_MAX}) {
            SCOPED_TRACE(lead + ", pieces of " + std::to_string(piece));
            const Read r = read(utf8, piece);
            EXPECT_EQ(r.state, State::Ended);
            // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
            EXPECT_TRUE(r.text == tis620);
            EXPECT_EQ(read(utf8 + "ก😀", piece).state, State::Unholdable);
            EXPECT_EQ(read(utf8 + "\xB8", piece).state, State::NotUtf8);
            // The é at the very start already has no byte, yet the reader must go on to the last
            // byte to find that the file is not UTF-8.
            EXPECT_EQ(read("é" + utf8 + "\xB8", piece).state, State::NotUtf8) << "checked to the end";
        }
    }
    EXPECT_FALSE(read(repeat("ascii ", 30000)).utf8());
}

// Whatever is not ASCII or Thai must be found wherever it falls in a run, also where a character
// crosses from one chunk into the next.
TEST(Utf8Text, EachKindOfCharacterIsFoundWhereverItFalls) {
    // The literal is split before "ab" because a hex escape takes in all hex digits that follow, a
    // and b included. The 17 bytes repeated 8 times give 136, and so 137 places to insert at.
    const std::string tis620 = repeat("\xC0\xD2\xC9\xD2\xE4\xB7\xC2 \xB9\xE9\xD3" "ab\xA1\xC3\xD8\xA7", 8);
    for (std::size_t at = 0; at <= tis620.size(); ++at) {
        SCOPED_TRACE(at);
        // Cutting the TIS-620 text, where a character is one byte, means that no UTF-8 character
        // is ever cut in two.
        const std::string before = thai::tis620ToUtf8(tis620.substr(0, at)), after = thai::tis620ToUtf8(tis620.substr(at));
        const Read quoted = read(before + "“" + after);
        EXPECT_EQ(quoted.state, State::Ended);
        EXPECT_EQ(quoted.text, tis620.substr(0, at) + "\x93" + tis620.substr(at));
        for (const std::string& none : {"\u0E3B"s, "\u0E5C"s, "😀"s}) {
            const Read found = read(before + none + after);
            EXPECT_EQ(found.state, State::Unholdable);
            EXPECT_EQ(found.text, tis620.substr(0, at)) << "written up to the character";
            EXPECT_EQ(found.unholdable, none);
        }
        // Before a NUL: what came before it, unless that is ASCII alone.
        const Read ended = read(before + "\0\xFF"s + after);
        // The \xFF after the NUL would make the file NotUtf8 if it were looked at.
        EXPECT_EQ(ended.state, State::Ended);
        EXPECT_EQ(ended.text, tis620.substr(0, at));
        // A Thai character takes three bytes in UTF-8 and one in TIS-620, so the sizes are equal
        // only when all before the NUL is ASCII. At 0 nothing precedes it, and the answer is no.
        EXPECT_EQ(ended.utf8(), before.size() != at);
        EXPECT_EQ(read(before + "\xB8" + after).state, State::NotUtf8);
        // \xE0\xB8 begins a Thai character, but what follows is ASCII, another lead byte or the
        // end, none of which can complete it.
        EXPECT_EQ(read(before + "\xE0\xB8" + after).state, State::NotUtf8);
    }
}

// Every character of the Thai block, alone in the middle of a long Thai run and as a run of its
// own, against the table.
TEST(Utf8Text, TheThaiBlockInARunHasTheBytesOfTheTable) {
    // 25 words of 7 characters make 525 bytes on each side of the character under test.
    const std::string run = repeat("ภาษาไทย", 25);
    for (char32_t ch = 0x0E00; ch < 0x0E80; ++ch) {
        std::string utf8;
        thai::appendUtf8(utf8, ch);
        const auto byte = thai::unicodeToTis620(ch);
        // The 0 only fills the place of a missing byte; the texts built with it are not compared
        // in that case.
        const std::string b(1, char(byte.value_or(0)));
        struct Text {
            std::string utf8, tis620;
        };
        std::vector<Text> texts{{run + utf8 + run, thai::utf8ToTis620(run) + b + thai::utf8ToTis620(run)}};
        // The leads move the run of 50 equal characters by 0, 1 and 2 bytes, as the position
        // within a chunk could change the result.
        for (const std::string_view lead : {"", "a", "ab"}) {
            Text t{std::string(lead), std::string(lead)};
            t.utf8.append(repeat(utf8, 50));
            t.tis620.append(repeat(b, 50));
            texts.push_back(std::move(t));
        }
        for (const auto& t : texts) {
            const Read r = read(t.utf8);
            // A code point that the table gives no byte must stop the reader, both inside the run
            // and repeated.
            EXPECT_EQ(r.state, byte ? State::Ended : State::Unholdable) << utf8;
            if (byte) {
                EXPECT_EQ(r.text, t.tis620) << utf8;
            }
        }
    }
}

// Random texts of Thai runs with ASCII, line ends and now and then something else (characters led
// by E0 as Thai's are, Lao's next to it among them; broken UTF-8; a NUL), against a reading of one
// character at a time.
TEST(Utf8Text, RandomTextsAreReadAsACharacterAtATimeReadsThem) {
    // Tokens can join into something else: \xE0\xB8 followed by \x80 is the valid U+0E00. The
    // expected result is therefore worked out from the finished bytes, not from the tokens picked.
    const std::string tokens[] = {"ภาษา", "ไทย", "น้ำ", "กี่", " ", "ab", "\r\n", "\n", "“", "…",
                                  "é", "😀", "\xFF", "\x80", "\xE0\xB8", "\0"s, "\u0E3B", "\u0F00", "\u0E81"};
    // One weight for each token, in the same order. They add up to 145, so é or a NUL comes about
    // once in 145 tokens and many texts get far before anything stops them.
    const int weights[] = {30, 30, 20, 20, 10, 10, 5, 5, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::mt19937 random(7);
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    for (int round = 0; round < 400; ++round) {
        std::string bytes = round % 5 == 0 ? bom : "";
        const int count = int(random() % 200);
        for (int i = 0; i < count; ++i) bytes += tokens[pick(random)];
        const Read expected = utf8reading::readByCharacter(bytes);
        // Every fifth round has a byte-order mark and the six splits take turns, so within 30
        // rounds the mark meets each of them.
        const auto [piece, room] = splits[std::size_t(round) % std::size(splits)];
        SCOPED_TRACE("round " + std::to_string(round) + ", pieces of " + std::to_string(piece));
        const Read r = read(bytes, piece, room);
        ASSERT_EQ(r.state, expected.state);
        EXPECT_EQ(r.unholdable, expected.unholdable);
        // After NotUtf8 the text is not compared, so how much the reader wrote before it found the
        // broken bytes is left open.
        if (r.state == State::Unholdable || r.state == State::Ended) {
            EXPECT_EQ(r.text, expected.text);
        }
        // Compares utf8() and not the form, because readByCharacter gives plain Utf8 even after a
        // mark and does not look for line ends.
        EXPECT_EQ(r.utf8(), expected.utf8());
    }
}

}  // namespace
