#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/cellindex.h"
#include "fixture.h"

using Engine = engine::tm;
using testing_support::Editor;

namespace {

// Thai bytes in which half are marks, so that runs of marks come up; now and then marks only,
// over which several checkpoints count the same cells.
std::string thaiBytes(std::mt19937& rng, std::size_t n) {
    const unsigned char pool[] = {0xA1, 0xA7, 0xC1, 0xD2, ' ', 'a', 0xD4, 0xD8, 0xE8, 0xE9, 0xD1, 0xE7};
    if (rng() % 8 == 0) return std::string(n, char(0xE8));
    std::string s;
    while (s.size() < n) s += char(pool[rng() % std::size(pool)]);
    return s;
}

// A size for an edit: none, a few bytes, or past two steps, so that a piece is cut again.
std::size_t anySize(std::mt19937& rng, std::size_t step) {
    switch (rng() % 3) {
    case 0: return rng() % 3;
    case 1: return rng() % 20;
    default: return rng() % (3 * step);
    }
}

// The answers for every line, at random places, at the ends and past them, against the scans
// of the line from its start; `index` answers through `cellcount`, `cellbyte` and `bytecell`.
template <typename Count, typename CellByte, typename ByteCell>
void expectPlainAnswers(const engine::LineList& lines, std::mt19937& rng, int samples, Count cellcount, CellByte cellbyte,
                        ByteCell bytecell) {
    for (int line = 0; line <= lines.count(); ++line) {
        const std::string_view s = lines[line];
        const int length = int(s.size());
        const int cells = Engine::bytecell(s, length);  // the plain cell count
        // Places near the start first, which a line not indexed yet answers without its index.
        std::vector<int> bytes = {0}, columns = {0};
        for (int k = 0; k < samples; ++k) {
            bytes.push_back(int(rng() % unsigned(length + 1)));
            columns.push_back(int(rng() % unsigned(cells + 1)));
        }
        std::sort(bytes.begin(), bytes.end());
        std::sort(columns.begin(), columns.end());
        bytes.insert(bytes.end(), {length, length + 1, length + 5});
        columns.insert(columns.end(), {cells - 1, cells, cells + 3});
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            ASSERT_EQ(bytecell(line, bytes[k]), Engine::bytecell(s, bytes[k])) << "line " << line << " byte " << bytes[k];
            ASSERT_EQ(cellbyte(line, columns[k]), Engine::cellbyte(s, columns[k])) << "line " << line << " column " << columns[k];
        }
        ASSERT_EQ(cellcount(line), cells) << "line " << line;
    }
}

}  // namespace

// Random lines with marks under random edits of every kind: inside a line and across its
// checkpoints, big enough to cut pieces again, line splits and joins, lines inserted and removed
// above, whole lines stored, the whole text replaced. The index, asked after each edit so that it
// follows the next one, always answers what a scan from the line's start answers. Small sizes
// give many checkpoints on short lines.
TEST(CellIndex, AnswersAsTheScansFromTheLineStartUnderRandomEdits) {
    constexpr std::size_t longLine = 64, step = 16;
    engine::LineList lines;
    engine::CellIndex index(longLine, step);
    lines.watch({.edited = [&](const engine::TextEdit& e) { index.edited(lines, e); }});
    std::mt19937 rng(17);
    const auto longText = [&] { return thaiBytes(rng, longLine + rng() % 400); };
    lines.setText(longText() + "\r\nab\r\n" + longText() + "\r\n" + longText());
    for (int round = 0; round < 1500; ++round) {
        expectPlainAnswers(
            lines, rng, 12, [&](int l) { return index.cellcount(lines[l], l); },
            [&](int l, int n) { return index.cellbyte(lines[l], l, n); }, [&](int l, int n) { return index.bytecell(lines[l], l, n); });
        if (HasFatalFailure()) FAIL() << "after round " << round;
        const int n = lines.count();
        const int line = int(rng() % unsigned(n));
        const std::size_t length = lines[line].size();
        const std::size_t pos = rng() % (length + 1);
        const std::int64_t at = lines.lineStart(line) + std::int64_t(pos);
        const auto size = std::int64_t(anySize(rng, step));
        switch (rng() % 10) {
        case 0: case 1: case 2: lines.replaceInLine(line, pos, std::size_t(size), thaiBytes(rng, anySize(rng, step))); break;
        case 3: lines.replaceRange(at, size, thaiBytes(rng, rng() % 5) + "\r\n" + thaiBytes(rng, rng() % 5)); break;
        case 4: lines.replaceRange(lines.lineStart(line + 1) - 2, 2, {}); break;  // joins with the next line
        case 5: lines.replaceRange(std::int64_t(rng() % std::uint64_t(lines.textLength() + 1)), size * 4, "x\ry\nz"); break;
        case 6: if (rng() % 2) lines.insert(line, "ab"); else lines.erase(line); break;
        case 7: lines.set(line, thaiBytes(rng, length + std::size_t(size))); break;
        case 8: if (round % 50 == 0) lines.setText(longText() + "\r\n" + longText()); break;
        case 9: lines.splice(line, int(rng() % 3), {longText(), "c"}); break;
        }
        if (lines.textLength() > 4000) lines.setText(longText() + "\r\n" + longText());
        if (lines.count() == 0) lines.add(longText());
    }
}

// The engine's own index, of lines past its size for indexing, follows what its keys and
// commands do to them, as each edit's repaint already asks it.
TEST(CellIndex, FollowsTheEnginesEditsOfLongLines) {
    Editor e;
    std::mt19937 rng(23);
    e.clipboard.held = "ab\r\n" + thaiBytes(rng, 30);
    e.memo.lines.setText(thaiBytes(rng, 20000) + "\r\n" + thaiBytes(rng, 25000));
    e.memo.hardret = true;
    for (int round = 0; round < 60; ++round) {
        expectPlainAnswers(
            e.memo.lines, rng, 2, [&](int l) { return e.memo.cellcount(l); },
            [&](int l, int n) { return e.memo.linecellbyte(l, n); }, [&](int l, int n) { return e.memo.linebytecell(l, n); });
        if (HasFatalFailure()) FAIL() << "after round " << round;
        e.memo.gotopos(int(rng() % 2), int(rng() % 1000));
        std::uint16_t key = platform::VK_BACK;
        switch (rng() % 6) {
        case 0: e.memo.typechar(0xA1); break;
        case 1: e.memo.typechar(0xE8); break;
        case 2: e.memo.keydown(key, 0); break;
        case 3: e.memo.paste(); break;
        case 4: key = platform::VK_RETURN; e.memo.keydown(key, 0); break;
        case 5: e.memo.undo(); break;
        }
    }
}
