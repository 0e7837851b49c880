// Cursor, cell and offset operations and a full repaint, on a one-line and on a
// million-line document: the figures should not depend on the size.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/tm.h"

namespace {

// A Thai line of about fifty bytes with stacked marks.
std::string thaiLine() {
    const unsigned char cell[] = {0xA1, 0xD4, 0xE8, 0xA7, 0xD2, 0xB9, 0xCA, 0xD8, 0xA2, 0xE9};
    std::string s;
    for (int i = 0; i < 5; ++i) s.append(reinterpret_cast<const char*>(cell), sizeof cell);
    return s;
}

struct Document {
    explicit Document(int lineCount) : win(600, 400) {
        memo.owner = &win;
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
    platform::Window win;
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
BENCHMARK(BM_fullpaint)->Arg(1)->Arg(1000000)->Unit(benchmark::kMicrosecond);
