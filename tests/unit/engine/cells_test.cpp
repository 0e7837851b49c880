#include <gtest/gtest.h>

#include <random>

#include "fixture.h"

using Engine = engine::tm;
using testing_support::bytes;
using testing_support::Editor;

TEST(Cells, CellByteAndByteCell) {
    const std::string stacked = bytes({0xA1, 0xD4, 0xE8, 0xA7});  // consonant, upper vowel, tone, consonant
    const std::string leading = bytes({0xE8, 0xA1});              // a line that begins with a mark
    struct Case { std::string s; int n, cellbyte; };
    const Case cellbytes[] = {
        {stacked, 0, 1}, {stacked, 1, 4}, {stacked, 2, 5}, {stacked, 4, 7},
        {leading, 0, 2}, {leading, 1, 3}, {"", 0, 1}, {"", 3, 4}, {"ab", 5, 6},
    };
    for (const Case& c : cellbytes) EXPECT_EQ(Engine::cellbyte(c.s, c.n), c.cellbyte) << c.n;
    const std::pair<int, int> bytecells[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {9, 3}};
    for (auto [n, cell] : bytecells) EXPECT_EQ(Engine::bytecell(stacked, n), cell) << n;
    EXPECT_EQ(Engine::bytecell(leading, 1), 0);
    EXPECT_EQ(Engine::bytecell(leading, 2), 1);
}

TEST(Cells, CellCountAndCursorLineIgnoreMarks) {
    Editor e;
    e.memo.lines.setText(bytes({0xA1, 0xD4, 0xE8, 0xA7}) + "\r\n" + bytes({0xE8, 0xA1}) + "\r\n");
    EXPECT_EQ(e.memo.cellcount(0), 2);
    EXPECT_EQ(e.memo.cellcount(1), 1);
    EXPECT_EQ(e.memo.cellcount(2), 0);
    e.memo.gotopos(5, 0);
    EXPECT_EQ(e.memo.cursorlinetext(), "");
}

TEST(Cells, LinearPosIsTheOffsetInTheWholeText) {
    Editor e;
    // "ab" / consonant+vowel+tone+consonant / "" / leading mark + consonant
    e.memo.lines.setText("ab\r\n" + bytes({0xA1, 0xD4, 0xE8, 0xA7}) + "\r\n\r\n" + bytes({0xE8, 0xA1}));
    const int total = int(e.memo.lines.text().size());
    struct Case { int line, col, pos; };
    const Case cases[] = {
        {0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 9, 2},  // past the end: the line's CR
        {1, 0, 4}, {1, 1, 7}, {1, 2, 8}, {1, 40, 8},
        {2, 0, 10}, {2, 7, 10},                     // an empty line: its CR
        {3, 0, 13},                                 // the byte after the leading mark
        {4, 0, total}, {4, 3, total},               // the line after the last one
    };
    for (const Case& c : cases) EXPECT_EQ(e.memo.linearpos(c.line, c.col), c.pos) << c.line << "," << c.col;
}

TEST(Cells, OrderEnds) {
    int l1 = 3, l2 = 1, c1 = 0, c2 = 5;
    EXPECT_TRUE(Engine::orderends(l1, l2, c1, c2));
    EXPECT_EQ((std::array{l1, l2, c1, c2}), (std::array{1, 3, 5, 0}));
    l1 = l2 = 2, c1 = 7, c2 = 4;
    EXPECT_TRUE(Engine::orderends(l1, l2, c1, c2));
    EXPECT_EQ((std::array{c1, c2}), (std::array{4, 7}));
    c1 = c2 = 4;
    EXPECT_FALSE(Engine::orderends(l1, l2, c1, c2));
}

TEST(LineList, SplitsTextAtEveryKindOfLineEnd) {
    engine::LineList l;
    struct Case { std::string text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        l.setText(c.text);
        ASSERT_EQ(l.count(), int(c.lines.size())) << c.text;
        for (int i = 0; i < l.count(); ++i) EXPECT_EQ(l[i], c.lines[std::size_t(i)]);
    }
}

TEST(LineList, EveryStoreNotifies) {
    engine::LineList l;
    int changes = 0;
    l.watch({.ended = [&](bool) { ++changes; }});
    l.add("x");
    l.set(0, "x");
    l.insert(0, "y");
    l.erase(1);
    l.splice(0, 1, {"a", "b", "c"});
    l.clear();
    l.clear();  // clearing an empty list is no change
    EXPECT_EQ(changes, 6);
}

// Random edits against a plain vector: lines, line starts and the line at each offset agree,
// across block splits and merges.
TEST(LineList, AgreesWithAPlainListUnderRandomEdits) {
    engine::LineList l;
    std::vector<std::string> ref;
    std::mt19937 rng(7);
    auto word = [&] { return std::string(rng() % 6, char('a' + rng() % 26)); };
    for (int step = 0; step < 20000; ++step) {
        const int n = int(ref.size());
        const unsigned op = rng() % 10;
        if (op < 5 || n == 0) {
            const int at = n ? int(rng() % unsigned(n + 1)) : 0;
            const std::string w = word();
            l.insert(at, w);
            ref.insert(ref.begin() + at, w);
        } else if (op < 8) {
            const int at = int(rng() % unsigned(n));
            const std::string w = word();
            l.set(at, w);
            ref[std::size_t(at)] = w;
        } else {
            const int at = int(rng() % unsigned(n));
            l.erase(at);
            ref.erase(ref.begin() + at);
        }
    }
    ASSERT_EQ(l.count(), int(ref.size()));
    std::string whole;
    for (int i = 0; i < l.count(); ++i) {
        ASSERT_EQ(l[i], ref[std::size_t(i)]);
        ASSERT_EQ(l.lineStart(i), std::int64_t(whole.size()));
        ASSERT_EQ(l.lineAt(std::int64_t(whole.size())), i);
        whole += ref[std::size_t(i)] + "\r\n";
        ASSERT_EQ(l.lineAt(std::int64_t(whole.size()) - 1), i);  // the LF still belongs to the line
    }
    EXPECT_EQ(l.text(), whole);
    EXPECT_EQ(l.textLength(), std::int64_t(whole.size()));
    EXPECT_EQ(l.lineAt(l.textLength()), l.count());
}

namespace {

// The whole-text algorithm: edit the text, then cut it into lines again.
std::vector<std::string> splitWhole(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    bool open = false;
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out.push_back(cur);
            cur.clear();
            open = false;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += text[i];
            open = true;
        }
    }
    if (open) out.push_back(cur);
    return out;
}

}  // namespace

// Splicing only the touched lines gives exactly what editing the whole text and cutting it again
// gives, also for edits that cut through line ends and inserts that hold lone CRs and LFs.
TEST(LineList, ReplaceRangeAgreesWithTheWholeTextAlgorithm) {
    engine::LineList l;
    std::mt19937 rng(11);
    const char alphabet[] = {'a', 'b', '\r', '\n', 'c'};
    std::string text;
    for (int i = 0; i < 3000; ++i) text += alphabet[rng() % 5];
    l.setText(text);
    std::vector<std::string> ref = splitWhole(text);
    for (int step = 0; step < 400; ++step) {
        std::string whole;
        for (const auto& line : ref) whole += line + "\r\n";
        const std::int64_t start = rng() % (whole.size() + 1);
        const std::int64_t length = step % 7 == 0 ? rng() % 400 : rng() % 4;
        std::string insert;
        const int n = step % 11 == 0 ? 800 : int(rng() % 5);
        for (int i = 0; i < n; ++i) insert += alphabet[rng() % 5];
        l.replaceRange(start, length, insert);
        const std::size_t len = std::size_t(std::min<std::int64_t>(length, std::int64_t(whole.size()) - start));
        ref = splitWhole(whole.replace(std::size_t(start), len, insert));
        ASSERT_EQ(l.count(), int(ref.size())) << step;
    }
    for (int i = 0; i < l.count(); ++i) ASSERT_EQ(l[i], ref[std::size_t(i)]);
    std::string whole;
    for (const auto& line : ref) whole += line + "\r\n";
    EXPECT_EQ(l.text(), whole);
    EXPECT_EQ(l.slice(3, 50), whole.substr(3, 50));
    EXPECT_EQ(l.slice(-5, 1u << 30), whole);
}

TEST(LineList, LoadsInPiecesWithACRLFCutBetweenThem) {
    engine::LineList l;
    const std::string pieces[] = {"ab\r", "\ncd\r", "", "e\n\r", "\n\0ignored"};
    std::size_t next = 0;
    l.load([&](char* out, std::size_t) -> std::size_t {
        if (next == std::size(pieces)) return 0;
        const std::string& p = pieces[next++];
        std::copy(p.begin(), p.end(), out);
        return p.size() ? p.size() : 0;
    });
    // The empty piece ends reading, as a read of nothing would.
    ASSERT_EQ(l.count(), 2);
    EXPECT_EQ(l[0], "ab");
    EXPECT_EQ(l[1], "cd");
}

// Replaying the records of every kind of edit on a copy of the whole text keeps the copy equal to
// the text; each edit reports once, and an edit that changes nothing reports nothing.
TEST(LineList, EveryEditReportsWhatChangedAndWhere) {
    engine::LineList l;
    std::string copy;
    int reports = 0;
    bool wholeText = false;
    l.watch({.edited = [&](const engine::TextEdit& e) {
        ++reports;
        wholeText = e.whole;
        if (e.whole) {
            copy = l.text();
            return;
        }
        ASSERT_FALSE(e.removed.empty() && e.inserted.empty());
        ASSERT_LE(std::size_t(e.offset) + e.removed.size(), copy.size());
        ASSERT_EQ(copy.substr(std::size_t(e.offset), e.removed.size()), e.removed);
        copy.replace(std::size_t(e.offset), e.removed.size(), e.inserted);
        EXPECT_EQ(e.line, std::count(copy.begin(), copy.begin() + e.offset, '\n'));
    }});
    std::mt19937 rng(5);
    const char alphabet[] = {'a', 'b', '\r', '\n', 'c'};
    auto word = [&] { return std::string(rng() % 4, char('a' + rng() % 3)); };
    for (int step = 0; step < 3000; ++step) {
        const int n = l.count();
        const int at = int(rng() % unsigned(n + 1));
        const std::string before = l.text();
        reports = 0;
        switch (rng() % 9) {
        case 0: l.insert(at, word()); break;
        case 1: if (n) l.set(at % n, word()); break;
        case 2: l.erase(at); break;
        case 3: {
            std::vector<std::string> lines(rng() % (step % 50 == 0 ? 30 : 4));
            for (auto& s : lines) s = word();
            l.splice(at, int(rng() % 12), lines);
            break;
        }
        case 4: case 5: {
            std::string insert;
            for (unsigned i = rng() % 6; i > 0; --i) insert += alphabet[rng() % 5];
            l.replaceRange(std::int64_t(rng() % (before.size() + 1)), rng() % 5, insert);
            break;
        }
        case 6: if (step % 100 == 0) l.setText("x\ny"); break;
        case 7: if (step % 300 == 0) l.clear(); break;
        case 8: {
            // Within one line, past its end, and with line ends among the bytes.
            std::string bytes = word();
            if (rng() % 4 == 0) bytes += alphabet[rng() % 5];
            l.replaceInLine(at, rng() % 6, rng() % 4, bytes);
            break;
        }
        }
        ASSERT_EQ(copy, l.text()) << step;
        ASSERT_LE(reports, 1) << step;
        if (l.text() == before && !wholeText) {
            EXPECT_EQ(reports, 0) << step;
        }
    }
}

// Texts of every shape, read in pieces of any size with their length told right, short, long or
// not at all, load as a plain reading of the rules says: lines far longer than a read, runs of
// short lines, every kind of line end, CR LF cut between two reads, a NUL. Every block holds
// whole lines, no more of them than a block may.
TEST(LineList, LoadsAnyTextReadInAnyPieces) {
    const auto expected = [](std::string_view text) {
        text = text.substr(0, text.find('\0'));
        std::string whole;
        int count = 0;
        bool open = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            open = text[i] != '\r' && text[i] != '\n';
            if (open) {
                whole += text[i];
                continue;
            }
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            whole += "\r\n";
            ++count;
        }
        if (open) whole += "\r\n";
        return std::pair{whole, count + int(open)};
    };
    std::mt19937 rng(3);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        for (int part = int(rng() % 12); part >= 0; --part) {
            switch (rng() % 4) {
            case 0: text.append(rng() % 100000, char('a' + rng() % 26)); break;
            case 1: for (int n = int(rng() % 3000); n > 0; --n) text += "x\r\n"; break;
            case 2: for (int n = int(rng() % 2000); n > 0; --n) text += "ab\r\n\xA1\t"[rng() % 6]; break;
            case 3: text += "\r\n"; break;
            }
        }
        if (round % 5 == 4) text.insert(rng() % (text.size() + 1), 1, '\0');
        const auto [whole, count] = expected(text);
        for (const std::size_t told : {std::size_t(0), text.size(), text.size() / 3, text.size() * 2 + 7}) {
            engine::LineList l;
            std::size_t at = 0;
            l.load(
                [&](char* out, std::size_t room) {
                    const std::size_t piece = rng() % 3 == 0 ? 1 + rng() % 8 : 1 + rng() % 70000;
                    const std::size_t n = std::min({room, text.size() - at, piece});
                    std::copy_n(text.data() + at, n, out);
                    at += n;
                    return n;
                },
                told);
            ASSERT_EQ(l.count(), count) << round << " " << told;
            ASSERT_TRUE(l.text() == whole) << round << " " << told;
            std::int64_t total = 0;
            l.forEachBlock(0, [&](std::string_view block, std::int64_t offset) {
                EXPECT_EQ(offset, total);
                EXPECT_TRUE(block.size() >= 2 && block.substr(block.size() - 2) == "\r\n");
                EXPECT_LE(std::count(block.begin(), block.end(), '\n'), 1024);
                total += std::int64_t(block.size());
                return true;
            });
            EXPECT_EQ(total, l.textLength());
        }
    }
}
