// The Thai tables held against references we did not write: glibc iconv's TIS-620 (and its
// Windows-874 for the punctuation below 0xA0), libthai's character classes and the Thai layout
// of xkeyboard-config.
#include "thai/charsets.h"
#include "thai/keytables.h"
#include "thai/tis620.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <thai/thctype.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace std::string_literals;
using thai::azchoice;
using thai::ketmanee;
using thai::tis620ToUnicode;

bool assignedThai(int byte) { return byte >= 0xA1 && tis620ToUnicode(std::uint8_t(byte)); }

// One conversion through glibc iconv; none when iconv rejects the input.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == iconv_t(-1)) throw std::runtime_error("iconv has no "s + from + " -> " + to);
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    std::optional<std::string> operator()(std::string in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char out[16];
        char* src = in.data();
        char* dst = out;
        std::size_t srcLeft = in.size(), dstLeft = sizeof out;
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == std::size_t(-1)) return std::nullopt;
        return std::string(out, dst);
    }

private:
    iconv_t cd_;
};

std::string utf32le(char32_t ch) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[std::size_t(i)] = char((ch >> (8 * i)) & 0xFF);
    return s;
}

char32_t fromUtf32le(const std::string& s) {
    char32_t ch = 0;
    for (int i = 3; i >= 0; --i) ch = (ch << 8) | std::uint8_t(s.at(std::size_t(i)));
    return ch;
}

std::string hex(int byte) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", byte);
    return buf;
}

// Adds a byte in hex to a list of them, separated by spaces.
void addhex(std::string& list, int byte) {
    if (!list.empty()) list += ' ';
    list += hex(byte);
}

// What iconv makes of one byte: TIS-620's character, or below 0xA0, where TIS-620 has none,
// Windows-874's punctuation. Windows-874's no-break space at 0xA0 is left out.
class ReferenceDecoder {
public:
    explicit ReferenceDecoder(const char* to) : tis620_(to, "TIS-620"), cp874_(to, "CP874") {}
    std::optional<std::string> operator()(int byte) {
        const std::string in(1, char(byte));
        if (auto out = tis620_(in)) return out;
        return byte < 0xA0 ? cp874_(in) : std::nullopt;
    }

private:
    Iconv tis620_, cp874_;
};

TEST(Tis620, EveryByteMapsToTheCharacterIconvGives) {
    ReferenceDecoder decode("UTF-32LE");
    int punctuation = 0;
    for (int b = 0; b < 256; ++b) {
        const auto out = decode(b);
        const auto expected = out ? std::optional(fromUtf32le(*out)) : std::nullopt;
        EXPECT_EQ(tis620ToUnicode(std::uint8_t(b)), expected) << "byte " << hex(b);
        punctuation += b >= 0x80 && b < 0xA0 && expected;
    }
    EXPECT_EQ(punctuation, 9);
}

TEST(Tis620, EveryBmpCharacterMapsToTheByteIconvGives) {
    Iconv tis620("TIS-620", "UTF-32LE"), cp874("CP874", "UTF-32LE");
    for (char32_t ch = 0; ch <= 0xFFFF; ++ch) {
        auto out = tis620(utf32le(ch));
        if (!out && ch != 0xA0) out = cp874(utf32le(ch));
        const auto expected = out ? std::optional(std::uint8_t(out->at(0))) : std::nullopt;
        EXPECT_EQ(thai::unicodeToTis620(ch), expected) << "U+" << std::hex << std::uint32_t(ch);
    }
}

TEST(Tis620, TextBecomesUtf8AsIconvGivesItWithReplacementsForBytesWithoutACharacter) {
    ReferenceDecoder decode("UTF-8");
    std::string all, expected;
    for (int b = 0; b < 256; ++b) {
        all += char(b);
        expected += decode(b).value_or("\uFFFD");
    }
    EXPECT_EQ(thai::tis620ToUtf8(all), expected);
}

// Each byte in turn in a Thai text, at places that fall early and late in the steps taken, and in
// a text too short for the widest of them.
TEST(Tis620, TheFirstByteWithoutACharacterIsFoundWhereverItIs) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "\xC0\xD2\xC9\xD2\xE4\xB7\xC2 \x93\x85\x94\r\n";
    text += "\xA1\xA2\xA3";
    EXPECT_EQ(thai::firstWithoutCharacter(text), std::string::npos);
    EXPECT_EQ(thai::firstWithoutCharacter(""), std::string::npos);
    const std::size_t later = text.size() / 2;  // one there does not count for those before it
    for (int b = 0; b < 256; ++b) {
        const bool has = tis620ToUnicode(std::uint8_t(b)).has_value();
        for (const std::size_t at :
             {std::size_t(0), std::size_t(63), std::size_t(64), std::size_t(4095), std::size_t(4096), text.size() - 1}) {
            std::string t = text;
            t[at] = char(b);
            t[later] = '\xFF';
            EXPECT_EQ(thai::firstWithoutCharacter(t), !has && at < later ? at : later) << b << " at " << at;
        }
        EXPECT_EQ(thai::firstWithoutCharacter(std::string("ab") + char(b)), has ? std::string::npos : 2) << b;
    }
}

TEST(Tis620, Utf8BackToTextRestoresEveryAssignedByte) {
    std::string all, expected;
    for (int b = 1; b < 256; ++b) {
        all += char(b);
        expected += tis620ToUnicode(std::uint8_t(b)) ? char(b) : '?';
    }
    EXPECT_EQ(thai::utf8ToTis620(thai::tis620ToUtf8(all)), expected);
}

TEST(Tis620, Utf8ToText) {
    const struct {
        const char* what;
        std::string utf8, text;
    } cases[] = {
        {"Thai, ASCII and line breaks", "กา a\r\n๛", "\xA1\xD2 a\r\n\xFB"},
        {"the text ends at its first NUL", "ab\0ก"s, "ab"},
        {"characters with no code", "é😀\u00A0\uFFFD\u201A", "?????"},
        {"Windows punctuation", "\u201C\u0E01\u2026\u201D \u2018\u2019\u2013\u2014\u2022\u20AC",
         "\x93\xA1\x85\x94 \x91\x92\x96\x97\x95\x80"},
        {"holes and ends of the Thai block", "\u0E00\u0E3B\u0E3E\u0E5C", "????"},
        {"stray continuation bytes and impossible leads", "\x80\xC0\xAF\xFF", "????"},
        {"a truncated sequence is one character", "\xE0\xB8" "A\xF0\x9F\x98", "?A?"},
        {"overlong forms", "\xE0\x80\x81\xF0\x8F\xBF\xBF", "???????"},
        {"surrogates and beyond U+10FFFF", "\xED\xA0\x80\xF4\x90\x80\x80", "???????"},
    };
    for (const auto& c : cases) EXPECT_EQ(thai::utf8ToTis620(c.utf8), c.text) << c.what;
}

// The bytes, in hex, on which our set and libthai's class disagree.
template <class Ours, class Theirs>
std::string disagreements(Ours ours, Theirs theirs) {
    std::string out;
    for (int c = 0; c < 256; ++c)
        if (ours(std::uint8_t(c)) != bool(theirs(thchar_t(c)))) addhex(out, c);
    return out;
}

auto member(const thai::CharSet& set) {
    return [&set](std::uint8_t c) { return set.contains(c); };
}

TEST(CharsetsAgainstLibthai, CarriersAreTheConsonantsAndSomeMore) {
    // libthai lets only consonants carry a mark. Here the space, '*', lu (0xC6), sara aa
    // (0xD2) and sara am (0xD3) carry one too; ru (0xC4) carries none in either. The members
    // of baseset that are marks themselves are never asked.
    const auto carrier = [](std::uint8_t c) {
        return thai::baseset.contains(c) && !thai::markset.contains(c);
    };
    EXPECT_EQ(disagreements(carrier, [](thchar_t c) { return th_isthcons(c); }), "20 2A C6 D2 D3");
}

TEST(CharsetsAgainstLibthai, Marks) {
    // Pinthu, nikhahit and yamakkan combine in libthai; here they take cells of their own.
    EXPECT_EQ(disagreements(member(thai::markset), [](thchar_t c) { return th_iscombchar(c); }), "DA ED EE");
    EXPECT_EQ(disagreements(member(thai::vowelmarkset),
                            [](thchar_t c) { return th_isupvowel(c) || th_isblvowel(c); }),
              "");
    EXPECT_EQ(disagreements(member(thai::lowerset), [](thchar_t c) { return th_isblvowel(c); }), "");
    // Thanthakhat is a diacritic in libthai; here it is ordered like the tone marks.
    EXPECT_EQ(disagreements(member(thai::toneset), [](thchar_t c) { return th_isthtone(c); }), "EC");
}

TEST(CharsetsAgainstTis620, GlyphsetIsTheThaiCharactersWithSpaceAndStar) {
    // 0xDB..0xDE have no character but are drawn from the atlas, as blank cells.
    const auto thaiOrSpaceOrStar = [](thchar_t c) { return c == ' ' || c == '*' || assignedThai(c); };
    EXPECT_EQ(disagreements(member(thai::glyphset), thaiOrSpaceOrStar), "DB DC DD DE");
}

TEST(Ketmaneemap, ElevenKeysGiveAscii) {
    std::map<char, char> ascii;
    for (int c = 0x21; c <= 0x7E; ++c)
        if (ketmanee(std::uint8_t(c)) < 0x80) ascii[char(c)] = char(ketmanee(std::uint8_t(c)));
    const std::map<char, char> expected{{'!', '+'}, {'"', '.'}, {'2', '/'}, {'3', '-'}, {'M', '?'}, {'W', '"'},
                                        {'X', ')'}, {'Z', '('}, {'`', '-'}, {'}', ','}, {'~', '%'}};
    EXPECT_EQ(ascii, expected);
}

TEST(Ketmaneemap, KeysOfNote) {
    EXPECT_EQ(ketmanee('d'), 0xA1);  // ko kai
    EXPECT_EQ(ketmanee('Y'), 0xED);  // nikhahit
    EXPECT_EQ(ketmanee('B'), 0xDA);  // pinthu
    EXPECT_EQ(ketmanee(' '), ' ');
    EXPECT_EQ(ketmanee(0x7F), 0x7F);
}

TEST(Ketmaneemap, EveryThaiCharacterButFourHasOneKey) {
    std::map<int, int> keys;  // per Thai code
    for (int c = 0x21; c <= 0x7E; ++c)
        if (const int code = ketmanee(std::uint8_t(c)); code >= 0x80) ++keys[code];
    for (const auto& [code, count] : keys) {
        EXPECT_TRUE(assignedThai(code)) << hex(code);
        EXPECT_EQ(count, 1) << hex(code);
    }
    std::string unreachable;
    for (int b = 0x80; b < 0x100; ++b)
        if (assignedThai(b) && !keys.count(b)) addhex(unreachable, b);
    EXPECT_EQ(unreachable, "EE EF FA FB");
}

TEST(KeyTables, LookupsOutsideTheTablesThrow) {
    EXPECT_THROW(ketmanee(0x1F), std::out_of_range);
    EXPECT_THROW(ketmanee(0x80), std::out_of_range);
    EXPECT_THROW(azchoice('@', 1), std::out_of_range);
    EXPECT_THROW(azchoice('a', 1), std::out_of_range);
    EXPECT_THROW(azchoice('A', 0), std::out_of_range);
    EXPECT_THROW(azchoice('A', 9), std::out_of_range);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Per key name, the keysym names of the first two levels of the "basic" variant of an
// xkb symbols file.
std::map<std::string, std::pair<std::string, std::string>> basicLevels(const std::filesystem::path& path) {
    const std::string text = readFile(path);
    const auto start = text.find("xkb_symbols \"basic\"");
    const std::string block = text.substr(start, text.find("\n};", start) - start);
    const std::regex key(R"(key\s*<(\w+)>\s*\{\s*\[\s*(\w+)\s*,\s*(\w+)\s*\])");
    std::map<std::string, std::pair<std::string, std::string>> levels;
    for (std::sregex_iterator it(block.begin(), block.end(), key), end; it != end; ++it)
        levels[(*it)[1]] = {(*it)[2], (*it)[3]};
    return levels;
}

// Keysym name to the Unicode character it types.
std::map<std::string, char32_t> keysymCharacters(const std::filesystem::path& path) {
    const std::string text = readFile(path);
    const std::regex def(R"(#define XK_(\w+)\s+0x[0-9a-fA-F]+\s*/\*\s*\(?U\+([0-9A-Fa-f]+))");
    std::map<std::string, char32_t> chars;
    for (std::sregex_iterator it(text.begin(), text.end(), def), end; it != end; ++it)
        chars[(*it)[1]] = char32_t(std::stoul((*it)[2], nullptr, 16));
    return chars;
}

TEST(KetmaneemapAgainstXkb, KeysGiveWhatTheSystemThaiLayoutGives) {
    const std::filesystem::path symbols = "/usr/share/X11/xkb/symbols";
    const std::filesystem::path keysymdef = "/usr/include/X11/keysymdef.h";
    if (!exists(symbols / "th") || !exists(symbols / "us") || !exists(keysymdef))
        GTEST_SKIP() << "no xkb layouts or keysym table here";
    const auto us = basicLevels(symbols / "us"), th = basicLevels(symbols / "th");
    const auto chars = keysymCharacters(keysymdef);

    std::set<int> keyChars;
    std::map<char, std::pair<int, int>> differences;  // key character: ours, xkb's
    for (const auto& [key, usSyms] : us) {
        ASSERT_TRUE(th.count(key)) << key;
        const auto& thSyms = th.at(key);
        for (const auto& [usSym, thSym] :
             {std::pair(usSyms.first, thSyms.first), std::pair(usSyms.second, thSyms.second)}) {
            const auto c = std::uint8_t(chars.at(usSym));
            keyChars.insert(c);
            const auto theirs = thai::unicodeToTis620(chars.at(thSym));
            ASSERT_TRUE(theirs) << thSym;
            if (*theirs != ketmanee(c)) differences[char(c)] = {ketmanee(c), *theirs};
        }
    }
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(keyChars.count(c) == 1, thai::thaikeys.contains(std::uint8_t(c))) << hex(c);
    // Grave gives a hyphen-minus here, a low line in xkb.
    const std::map<char, std::pair<int, int>> expected{{'`', {'-', '_'}}};
    EXPECT_EQ(differences, expected);
}

TEST(Azchoices, RowsOfferDistinctThaiCharactersFilledSlotsFirst) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        bool emptySeen = false;
        std::set<int> offered;
        for (int slot = 1; slot <= 8; ++slot) {
            const int code = azchoice(letter, slot);
            if (code == thai::emptyslot) {
                emptySeen = true;
                continue;
            }
            EXPECT_FALSE(emptySeen) << letter << slot;
            EXPECT_TRUE(assignedThai(code)) << letter << slot;
            EXPECT_TRUE(offered.insert(code).second) << letter << slot;
        }
    }
}

TEST(Azchoices, RowsOfNote) {
    const auto row = [](char letter) { return thai::azchoices.at(std::size_t(letter - 'A')); };
    const std::array<std::uint8_t, 8> wowaen{0xC7, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0};
    std::array<std::uint8_t, 8> nothing;
    nothing.fill(thai::emptyslot);
    EXPECT_EQ(row('Q'), nothing);
    EXPECT_EQ(row('V'), wowaen);
    EXPECT_EQ(row('W'), wowaen);
    EXPECT_EQ(row('C'), row('J'));
    EXPECT_EQ(azchoice('A', 1), 0xD2);
    EXPECT_EQ(azchoice('T', 8), 0xB1);
    EXPECT_EQ(azchoice('Z', 6), 0xEC);
    EXPECT_EQ(azchoice('X', 8), thai::emptyslot);
}

}  // namespace
