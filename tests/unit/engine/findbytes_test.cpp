#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/findbytes.h"

namespace {

// The haystack in a buffer of exactly its size, so a read past its end is an error under ASan.
std::size_t findExact(const std::string& haystack, const std::string& needle) {
    const std::vector<char> exact(haystack.begin(), haystack.end());
    return engine::findbytes(std::string_view(exact.data(), exact.size()), needle);
}

std::string repeat(std::string_view piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

TEST(FindBytes, AgreesWithStringFindOnTheCases) {
    const std::string thai = "\xA1\xD4\xE8\xA7\xD2\x20\xCA\xD8\xA2\xE9";
    const std::string longThai = repeat(thai, 20);
    struct Case { const char* what; std::string haystack, needle; };
    const Case cases[] = {
        {"empty needle", "abc", ""},
        {"empty haystack", "", "a"},
        {"needle longer than the haystack", "ab", "abc"},
        {"needle is the haystack", "abcdefghijklmnopqrstu", "abcdefghijklmnopqrstu"},
        {"one byte at the start", "xaaaa", "x"},
        {"one byte at the end", "aaaax", "x"},
        {"at the start", "needle and more text after it", "needle"},
        {"at the very end", repeat("a", 100) + "needle", "needle"},
        {"overlapping candidates", repeat("a", 50) + "b", "aaab"},
        {"overlapping occurrences", repeat("ab", 30), "abab"},
        {"first of several", "xyz" + repeat("needle", 5), "needle"},
        {"only the last byte differs", repeat("abc", 100), "abcabd"},
        {"only the first byte differs", repeat("abc", 100), "xbcabc"},
        {"a middle byte differs", repeat("abc", 100), "abcxbcabc"},
        {"found after many near misses", repeat("abc", 100) + "abcxbcabc", "abcxbcabc"},
        {"high bytes found", longThai + "\xF0\xFF\x80", "\xE9\xF0\xFF\x80"},
        {"high bytes near miss", longThai, thai.substr(0, 7) + "\xA1"},
        {"a Thai word in a Thai text", longThai, thai.substr(3, 6)},
        {"a base letter without its marks", longThai, "\xA1\xE8"},
        {"bytes with the top bit set and clear", repeat("\x61\xE1", 20), "\xE1\x61\xE1\x62"},
        {"zero bytes", std::string(100, '\0') + "x", std::string(3, '\0') + "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findExact(c.haystack, c.needle), std::string_view(c.haystack).find(c.needle)) << c.what;
}

// A near miss of a repeating Thai text put at every place of that text, from its first byte to
// its last: each length is found exactly where it was put, behind many candidates that fail.
TEST(FindBytes, FindsANearMissOfARepeatingTextWhereverItStands) {
    const std::string thai = "\xA1\xD4\xE8\xA7\xD2\x20\xCA\xD8\xA2\xE9";
    const std::string text = repeat(thai, 30);
    for (std::size_t len = 1; len <= 24; ++len) {
        std::string needle = repeat(thai, 3).substr(0, len);
        needle.back() = '\xC1';
        ASSERT_EQ(findExact(text, needle), std::string_view::npos) << len;
        for (std::size_t at = 0; at + len <= text.size(); ++at) {
            const std::string haystack = text.substr(0, at) + needle + text.substr(at + len);
            ASSERT_EQ(findExact(haystack, needle), at) << "length " << len << " at " << at;
        }
    }
}

// Haystacks of a few letters, so that near misses and repeated occurrences are common; needles
// of every length cut from the haystack, some with one byte changed, and random ones.
TEST(FindBytes, AgreesWithStringFindOnRandomTexts) {
    std::mt19937 random(20240611);
    const std::string alphabets[] = {"ab", "abc\xA1", "\x80\xA1\xD2\xE8\xFF ", "\xD2\xB9\xC3\xE8\xCD\xA1\xE0\xA7"};
    const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    for (int round = 0; round < 3000; ++round) {
        const std::string& letters = alphabets[pick(std::size(alphabets))];
        std::string haystack(pick(round % 10 == 0 ? 2000 : 120), ' ');
        for (char& c : haystack) c = letters[pick(letters.size())];
        for (std::size_t len = 1; len <= 24; ++len) {
            std::string needle;
            if (haystack.size() >= len && round % 3 != 2) {
                needle = haystack.substr(pick(haystack.size() - len + 1), len);
                if (round % 3 == 1) needle[pick(len)] = letters[pick(letters.size())];
            } else {
                needle.resize(len);
                for (char& c : needle) c = letters[pick(letters.size())];
            }
            ASSERT_EQ(findExact(haystack, needle), std::string_view(haystack).find(needle))
                << "round " << round << ", needle length " << len;
        }
    }
}

// Long haystacks, where the filter runs for many steps and moves its second position after many
// near misses: needles cut from far into them, some with one byte changed, against std::string_view::find.
TEST(FindBytes, AgreesWithStringFindOnLongTexts) {
    std::mt19937 random(99);
    const std::string alphabets[] = {"ab", "\xA1\xD2\xE8 ", "\xD2\xB9\xC3\xE8\xCD\xA1\xE0\xA7 abc\r\n"};
    const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    for (int round = 0; round < 30; ++round) {
        const std::string& letters = alphabets[std::size_t(round) % std::size(alphabets)];
        std::string haystack(20000 + pick(200000), ' ');
        for (char& c : haystack) c = letters[pick(letters.size())];
        for (int n = 0; n < 20; ++n) {
            const std::size_t len = 2 + pick(40);
            std::string needle = haystack.substr(haystack.size() / 2 + pick(haystack.size() / 2 - len), len);
            if (n % 2) needle[pick(len)] = letters[pick(letters.size())];
            ASSERT_EQ(findExact(haystack, needle), std::string_view(haystack).find(needle))
                << "round " << round << ", needle length " << len;
        }
    }
}

}  // namespace

namespace {

std::string folded(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c | 0x20);
    return s;
}

// The backward search and the case-blind ones against std::string_view::find and rfind, on
// texts with both cases of a few letters, signs and Thai bytes that differ from them by the case
// bit only (which must not match), short ones and long ones for the chunked filter.
TEST(FindBytes, BackwardsAndWithoutCaseAgreeWithFindOnFoldedText) {
    std::mt19937 random(7);
    const std::string alphabets[] = {"aAb", "aBAb@`\xC1\xE1 ", "\xA1\xD2\xE8 xX", "\xD2\xB9\xC3\xE8\xCD\xA1\xE0\xA7 abcABC\r\n"};
    const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    for (int round = 0; round < 1500; ++round) {
        const std::string& letters = alphabets[pick(std::size(alphabets))];
        std::string haystack(round % 50 == 0 ? 20000 + pick(50000) : pick(round % 10 == 0 ? 2000 : 150), ' ');
        for (char& c : haystack) c = letters[pick(letters.size())];
        const std::vector<char> exact(haystack.begin(), haystack.end());
        const std::string_view hay(exact.data(), exact.size());
        for (std::size_t len = 1; len <= 20; ++len) {
            // Cut from the text, some with the case bit of one byte flipped, or made up.
            std::string needle(len, ' ');
            const bool cut = haystack.size() >= len && round % 3 != 2;
            if (cut) needle = haystack.substr(pick(haystack.size() - len + 1), len);
            if (cut && round % 3 == 1) needle[pick(len)] ^= 0x20;
            if (!cut) std::generate(needle.begin(), needle.end(), [&] { return letters[pick(letters.size())]; });
            const std::string where = "round " + std::to_string(round) + ", needle length " + std::to_string(len);
            ASSERT_EQ(engine::rfindbytes(hay, needle), hay.rfind(needle)) << where;
            const std::string f = folded(haystack), n = folded(needle);
            ASSERT_EQ(engine::findbytes(hay, needle, false), std::string_view(f).find(n)) << where;
            ASSERT_EQ(engine::rfindbytes(hay, needle, false), std::string_view(f).rfind(n)) << where;
        }
    }
    EXPECT_EQ(engine::rfindbytes("abc", ""), 3u);
    EXPECT_EQ(engine::rfindbytes("", "a", false), std::string_view::npos);
}

}  // namespace

namespace {

// Needles of a Thai text's most frequent bytes put at every place of a text of Thai words,
// against find and rfind, forwards and backwards, with and without case: with a pair the words
// never hold (a space before SARA AA), which the filter starts from, and without; the rarest
// byte stands too often for memchr, so the plain kernel's words take over part way.
TEST(FindBytes, FindsNeedlesOfFrequentBytesWhereverTheyStand) {
    std::mt19937 random(5);
    const std::string cells[] = {"\xA1\xD2", "\xB9", "\xC1\xE8\xD2", "\xA7\xD4", "\xE0\xA1", "\xCA\xD2"};
    std::string text;
    while (text.size() < 1500) {
        for (int n = 2 + int(random() % 3); n > 0; --n) text += cells[random() % std::size(cells)];
        text += ' ';
    }
    const std::string needles[] = {"\xD2 \xD2", "\xD2\xE8 \xD2 \xD2\xE8 ", "\xA1\xD2\xA1\xD2\xB9\xF1", "a \xD2" "Bc"};
    for (const std::string& needle : needles) {
        for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
            std::string haystack = text;
            haystack.replace(at, needle.size(), needle);
            const std::vector<char> exact(haystack.begin(), haystack.end());
            const std::string_view hay(exact.data(), exact.size());
            const std::string f = folded(haystack), n = folded(needle);
            const std::string where = "needle of " + std::to_string(needle.size()) + " at " + std::to_string(at);
            ASSERT_EQ(engine::findbytes(hay, needle), hay.find(needle)) << where;
            ASSERT_EQ(engine::rfindbytes(hay, needle), hay.rfind(needle)) << where;
            ASSERT_EQ(engine::findbytes(hay, needle, false), std::string_view(f).find(n)) << where;
            ASSERT_EQ(engine::rfindbytes(hay, needle, false), std::string_view(f).rfind(n)) << where;
        }
    }
}

}  // namespace
