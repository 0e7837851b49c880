// Cursor, cell and offset operations and a full repaint, on a one-line and on a
// million-line document: the figures should not depend on the size.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/tm.h"
#include "unit/engine/fakehost.h"

namespace {

// A Thai line of about fifty bytes with stacked marks, in words of a few cells.
std::string thaiLine() {
    const unsigned char cell[] = {0xA1, 0xD4, 0xE8, 0xA7, 0xD2, 0x20, 0xCA, 0xD8, 0xA2, 0xE9};
    std::string s;
    for (int i = 0; i < 5; ++i) s.append(reinterpret_cast<const char*>(cell), sizeof cell);
    return s;
}

struct Document {
    explicit Document(int lineCount) : host(600, 400) {
        memo.attach(host);
        memo.atlas = &atlas;
        win.onPaint = [this] { memo.paint(); };
        memo.newtext();
        std::string text;
        const std::string line = thaiLine();
        for (int i = 0; i < lineCount; ++i) text += line + "\r\n";
        memo.lines.setText(text);
        target = lineCount > 1 ? 500000 : 0;
        win.paintPending();
    }
    testing_support::FakeHost host;
    platform::Window& win = host.win;
    thai::GlyphAtlas atlas = thai::GlyphAtlas::builtin();
    engine::tm memo;
    int target;
};

Document& document(int lines) {
    static std::unique_ptr<Document> one, million;
    auto& d = lines > 1 ? million : one;
    if (!d) d = std::make_unique<Document>(lines);
    return *d;
}

void BM_gotopos(benchmark::State& state) {
    Document& d = document(int(state.range(0)));
    int col = 0;
    for (auto _ : state) {
        d.memo.gotopos(d.target, col);
        col = (col + 7) % 40;
    }
}

void BM_cellbyte(benchmark::State& state) {
    Document& d = document(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::tm::cellbyte(d.memo.lines[d.target], 17));
}

void BM_linearpos(benchmark::State& state) {
    Document& d = document(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(d.memo.linearpos(d.target, 17));
}

// Typing a letter and taking it back: the insert with its repaint, then Backspace.
void BM_typechar(benchmark::State& state) {
    Document& d = document(int(state.range(0)));
    d.memo.gotopos(d.target, 10);
    for (auto _ : state) {
        d.memo.typechar('a');
        std::uint16_t back = platform::VK_BACK;
        d.memo.keydown(back, 0);
    }
}

void BM_shiftarrow(benchmark::State& state) {
    Document& d = document(int(state.range(0)));
    d.memo.gotopos(d.target, 10);
    std::uint16_t key = platform::VK_RIGHT;
    int n = 0;
    for (auto _ : state) {
        key = (n++ / 20) % 2 ? platform::VK_LEFT : platform::VK_RIGHT;
        d.memo.keydown(key, platform::ssShift);
    }
    d.memo.selclear();
}

void BM_wordstep(benchmark::State& state) {
    Document& d = document(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        if (n++ % 16 == 0) d.memo.gotopos(d.target, 0);
        std::uint16_t key = platform::VK_RIGHT;
        d.memo.keydown(key, platform::ssCtrl);
    }
}

// Pasting a piece of one line and deleting it again.
void BM_pasteline(benchmark::State& state) {
    Document& d = document(int(state.range(0)));
    d.host.memory.held = "pasted";
    d.memo.gotopos(d.target, 0);
    const std::int64_t at = d.memo.linearpos(d.target, 0);
    for (auto _ : state) {
        d.memo.paste();
        d.memo.deleterange(at, 6);
    }
    d.host.memory.held.reset();
}

// A near miss for the search: the text's own letters in its own order for `length` - 1 bytes,
// then one the text never has after them, so a byte filter meets many candidates that fail late.
// One byte: a letter the text never holds.
std::string nearMiss(int length) {
    const std::string line = thaiLine();
    if (length == 1) return "\xC1";
    std::string s;
    while (int(s.size()) < length - 1) s += line;
    s.resize(std::size_t(length - 1));
    s += s.back() == '\xA1' ? '\xD2' : '\xA1';
    return s;
}

// Searching from the start of the text for a needle of `bytes` bytes that occurs nowhere after
// it (found = 0: the scan runs to the end of the text) or only at the end of the last line.
void BM_search(benchmark::State& state) {
    Document& d = document(1000000);
    const std::string needle = nearMiss(int(state.range(0)));
    const bool found = state.range(1) != 0;
    const int last = d.memo.lines.count() - 1;
    const std::string first(d.memo.lines[0]), end(d.memo.lines[last]);
    d.memo.lines.set(0, needle + first);
    if (found) d.memo.lines.set(last, end + needle);
    const std::int32_t width = engine::tm::bytecell(d.memo.lines[0], std::int32_t(needle.size()));
    for (auto _ : state) {
        d.memo.selclear();  // a hit leaves the found text selected
        d.memo.gotopos(0, 0);
        d.memo.selstart();
        d.memo.gotopos(0, width);
        d.memo.selextend();
        if (d.memo.search() != found) state.SkipWithError("the needle is not where it was put");
    }
    d.memo.selclear();
    d.memo.lines.set(0, first);
    d.memo.lines.set(last, end);
}

// Undoing and redoing a typed word: the cost follows the step, not the text.
void BM_undoword(benchmark::State& state) {
    Document& d = document(int(state.range(0)));
    d.memo.gotopos(d.target, 10);
    for (char c : std::string("kanvela")) d.memo.typechar(std::uint8_t(c));
    for (auto _ : state) {
        d.memo.undo();
        d.memo.redo();
    }
    d.memo.undo();
}

// Select All and Delete of the whole text, undone and redone.
void BM_undowholetext(benchmark::State& state) {
    Document& d = document(1000000);
    d.memo.selectall();
    d.memo.deletesel();
    for (auto _ : state) {
        d.memo.undo();
        d.memo.redo();
    }
    d.memo.undo();
}

void BM_fullpaint(benchmark::State& state) {
    Document& d = document(int(state.range(0)));
    d.memo.gotopos(d.target, 0);
    for (auto _ : state) {
        d.win.Invalidate();
        d.win.paintPending();
    }
}

}  // namespace

BENCHMARK(BM_gotopos)->Arg(1)->Arg(1000000);
BENCHMARK(BM_cellbyte)->Arg(1)->Arg(1000000);
BENCHMARK(BM_linearpos)->Arg(1)->Arg(1000000);
BENCHMARK(BM_typechar)->Arg(1)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_shiftarrow)->Arg(1)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_wordstep)->Arg(1)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_pasteline)->Arg(1)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_search)
    ->ArgsProduct({{1, 2, 3, 8, 20}, {0, 1}})
    ->ArgNames({"bytes", "found"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_undoword)->Arg(1)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_undowholetext)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fullpaint)->Arg(1)->Arg(1000000)->Unit(benchmark::kMicrosecond);
