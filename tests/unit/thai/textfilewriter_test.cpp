/*
 * Checks that text in TIS-620 with CR LF line ends comes out as the right bytes for an encoding, a
 * line end and a choice of final line end, however it is cut into pieces. written() puts the
 * pieces through one writer and measures them with a second, so sizes are checked along with
 * bytes. The first test compares with literal files, the second with reference(), a plain loop
 * over the character table. The last test only measures and looks at the reported place of a byte
 * without a character. No piece ends between a CR and its LF.
 */
#include "thai/textfilewriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "thai/tis620.h"
#include "thai/utf8.h"

namespace {

using thai::Encoding;
using thai::LineEnd;
using thai::TextFileWriter;
using thai::TextFormat;

const std::string bom = "\xEF\xBB\xBF";

// The file a byte at a time, from the character tables for UTF-8.
std::string reference(std::string_view text, const TextFormat& form) {
    std::string out = form.encoding == Encoding::Utf8Bom ? bom : "";
    // At most one CR LF goes, so "\r\n\r\n" keeps one empty line and "\r\n" leaves nothing but the
    // mark, if there is one.
    if (!form.finalLineEnd && text.ends_with("\r\n")) text.remove_suffix(2);
    // Dropping each CR is enough to turn CR LF into LF only because the texts hold no CR outside a
    // CR LF. A byte without a character becomes U+FFFD, three bytes in UTF-8, while TIS-620 passes
    // it on as it is.
    for (const char c : text)
        if (c == '\r' && form.lineEnd == LineEnd::Lf) continue;
        else if (form.utf8()) thai::appendUtf8(out, thai::tis620ToUnicode(std::uint8_t(c)).value_or(U'\uFFFD'));
        else out += c;
    return out;
}

// The puts of the text cut at the offsets `cuts` (ascending, inside the text), the last piece
// empty when `emptyLast`. A second writer measures each piece.
std::string written(std::string_view text, const TextFormat& form, const std::vector<std::size_t>& cuts,
                    bool emptyLast) {
    // Both need the same form and the same pieces in the same order, as what a piece adds can
    // depend on the pieces before it.
    TextFileWriter writer(form), counter(form);
    std::string out;
    std::size_t from = 0;
    // There is one piece more than there are cuts: cuts {1, 4} in a text of 6 bytes give the
    // pieces 0 to 1, 1 to 4 and 4 to 6.
    for (std::size_t i = 0; i <= cuts.size(); ++i) {
        const std::size_t to = i < cuts.size() ? cuts[i] : text.size();
        const bool last = !emptyLast && i == cuts.size();
        const std::size_t before = out.size();
        writer.put(text.substr(from, to - from), last, out);
        EXPECT_EQ(counter.measure(text.substr(from, to - from), last), out.size() - before) << "piece " << i;
        from = to;
    }
    // Here the text's last CR LF came in a piece not marked as last. Without a final line end the
    // file must still lack it, and an empty text must still get its mark.
    if (emptyLast) {
        const std::size_t before = out.size();
        writer.put("", true, out);
        EXPECT_EQ(counter.measure("", true), out.size() - before) << "the empty last piece";
    }
    return out;
}

// Where a text may be cut: anywhere but between a CR and its LF.
std::vector<std::size_t> cutPlaces(std::string_view text) {
    std::vector<std::size_t> places;
    // Starting at 1 and stopping before the size leaves no empty piece. For "\xA1\r\n\xA2\r\n" the
    // places are 1, 3 and 4; 2 and 5 would part a CR from its LF.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i - 1] != '\r') places.push_back(i);
    return places;
}

TEST(TextFileWriter, EverySplitWritesTheTextInItsForm) {
    constexpr Encoding utf8 = Encoding::Utf8, marked = Encoding::Utf8Bom, tis620 = Encoding::Tis620;
    // wholeText is what the writer is given, always TIS-620 with CR LF; file is every byte it must
    // write.
    const struct {
        const char* what;
        std::string wholeText;
        TextFormat form;
        std::string file;
    } cases[] = {
        {"CR LF", "\xA1\r\n\xA2\r\n", {utf8, LineEnd::CrLf, true}, "ก\r\nข\r\n"},
        {"LF", "\xA1\r\n\xA2\r\n", {utf8, LineEnd::Lf, true}, "ก\nข\n"},
        {"no final line end", "\xA1\r\n\xA2\r\n", {utf8, LineEnd::Lf, false}, "ก\nข"},
        {"no final CR LF", "\xA1\r\n\xA2\r\n", {utf8, LineEnd::CrLf, false}, "ก\r\nข"},
        {"empty lines at the end", "\xA1\r\n\r\n\r\n", {utf8, LineEnd::Lf, true}, "ก\n\n\n"},
        {"empty lines without a final end", "\r\n\r\n\xA1\r\n\r\n", {marked, LineEnd::CrLf, false}, bom + "\r\n\r\nก\r\n"},
        {"a byte-order mark", "\x93\xA1\x94\r\n", {marked, LineEnd::CrLf, true}, bom + "“ก”\r\n"},
        {"one empty line without a final end", "\r\n", {marked, LineEnd::CrLf, false}, bom},
        {"a byte without a character", "\xFF\x81\r\n", {utf8, LineEnd::Lf, true}, "\uFFFD\uFFFD\n"},
        {"an empty text with a mark", "", {marked, LineEnd::Lf, true}, bom},
        {"an empty text", "", {utf8, LineEnd::CrLf, false}, ""},
        {"TIS-620 in LF", "\xA1\r\n\r\n\xFF\x81\r\n", {tis620, LineEnd::Lf, true}, "\xA1\n\n\xFF\x81\n"},
        {"TIS-620 in LF without a final end", "\xA1\r\nab\r\n", {tis620, LineEnd::Lf, false}, "\xA1\nab"},
        {"TIS-620 without a final CR LF", "\xA1\r\nab\r\n", {tis620, LineEnd::CrLf, false}, "\xA1\r\nab"},
        {"TIS-620 of one empty line in LF", "\r\n", {tis620, LineEnd::Lf, true}, "\n"},
    };
    for (const auto& c : cases) {
        const std::vector<std::size_t> places = cutPlaces(c.wholeText);
        // Each bit of split stands for one place, so all subsets are tried: with places {1, 3, 4},
        // split 5 is binary 101 and cuts at 1 and 4. The count doubles with each place, so the
        // texts have to stay short.
        for (unsigned split = 0; split < 1u << places.size(); ++split) {
            std::vector<std::size_t> cuts;
            for (std::size_t i = 0; i < places.size(); ++i)
                if (split >> i & 1) cuts.push_back(places[i]);
            for (const bool emptyLast : {false, true})
                EXPECT_EQ(written(c.wholeText, c.form, cuts, emptyLast), c.file)
                    << c.what << ", split " << split << (emptyLast ? ", then an empty piece" : "");
        }
    }
}

// Texts of every byte but CR in lines, at lengths about the widths the conversion works in, mostly
// Thai, mostly ASCII or neither, in one line or many, cut at random line ends or anywhere else.
TEST(TextFileWriter, RandomTextsInEveryFormAsTheTablesGiveThem) {
    std::mt19937 random(7);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 130; ++n) lengths.push_back(n);
    for (const std::size_t n : {255u, 1000u, 4099u}) lengths.push_back(n);
    for (const std::size_t n : lengths)
        for (const unsigned highRate : {0u, 2u, 50u, 100u})  // percent of bytes from 0x80 up
            for (const bool oneLine : {true, false}) {
                // n counts the random bytes only; the line ends come on top. Even n = 0 gives the
                // text "\r\n".
                std::string text;
                for (std::size_t i = 0; i < n; ++i) {
                    if (!oneLine && random() % 20 == 0) text += "\r\n";
                    std::uint8_t byte = 0;
                    // CR is drawn again, as a lone one would be dropped by reference() and would
                    // block a cut after it. A lone LF may stay.
                    do byte = std::uint8_t(random() % 128 + (random() % 100 < highRate ? 128 : 0));
                    while (byte == '\r');
                    text += char(byte);
                }
                text += "\r\n";
                std::vector<std::size_t> cuts;
                // Any allowed place is cut about once in 40 times, and one after an LF about once
                // in three on top of that.
                for (const std::size_t place : cutPlaces(text))
                    if (random() % 40 == 0 || (text[place - 1] == '\n' && random() % 3 == 0)) cuts.push_back(place);
                // Counts through 3 encodings, 2 line ends and 2 choices of final line end: f = 10
                // gives Encoding(1), LF and a final line end.
                for (int f = 0; f < 12; ++f) {
                    const TextFormat form{Encoding(f % 3), f / 3 % 2 ? LineEnd::Lf : LineEnd::CrLf, f / 6 == 1};
                    ASSERT_EQ(written(text, form, cuts, false), reference(text, form))
                        << "length " << n << ", high " << highRate << "%, form " << f;
                }
            }
}

// While measuring, UTF-8 also finds the first byte without a character: wherever it lies in a long
// text measured in pieces, about the steps it is looked for in, after another in a later piece,
// and nowhere in TIS-620, which writes every byte.
TEST(TextFileWriter, MeasuringFindsTheFirstByteWithoutACharacter) {
    // Each block has 304 bytes, so 165 of them make a text of 50160.
    std::string clean;
    while (clean.size() < 50000) clean += std::string(300, '\xA1') + "ab\r\n";
    // All these offsets fall in the runs of \xA1, never on a CR or LF, so replacing a byte leaves
    // the line ends whole.
    const std::vector<std::vector<std::size_t>> placings = {
        {}, {0}, {63}, {64}, {16383}, {16384}, {16447}, {40000}, {30000, 45000}, {10000, 20000}, {20000, 20001}};
    for (const auto& places : placings) {
        std::string text = clean;
        for (const std::size_t at : places) text[at] = '\xDB';
        // The place comes from the table, and stays npos for the empty placing.
        std::size_t expected = std::string::npos;
        for (std::size_t i = 0; i < text.size() && expected == std::string::npos; ++i)
            if (!thai::tis620ToUnicode(std::uint8_t(text[i]))) expected = i;
        for (int f = 0; f < 12; ++f) {
            const TextFormat form{Encoding(f % 3), f / 3 % 2 ? LineEnd::Lf : LineEnd::CrLf, f / 6 == 1};
            TextFileWriter counter(form);
            std::uint64_t size = 0;
            std::size_t first = std::string::npos;
            for (std::size_t from = 0; from < text.size();) {
                std::size_t to = std::min(text.size(), from + 33333);
                // Taking the LF along cannot run past the end, as the text ends in CR LF.
                if (text[to - 1] == '\r') ++to;
                // It starts at 0, not npos, so that measure has to set it: left alone, it would
                // count as a find at the start of the piece.
                std::size_t at = 0;
                size += counter.measure(std::string_view(text).substr(from, to - from), to == text.size(), &at);
                // The offset counts from the start of the piece: 40000 lies in the second piece,
                // at 6667, and 33333 is added back. A find in a later piece must not replace the
                // first, as with 30000 and 45000.
                if (first == std::string::npos && at != std::string::npos) first = from + at;
                from = to;
            }
            const std::string what = "form " + std::to_string(f) + ", first at " + std::to_string(expected);
            EXPECT_EQ(size, reference(text, form).size()) << what;
            EXPECT_EQ(first, form.utf8() ? expected : std::string::npos) << what;
        }
    }
}

}  // namespace
