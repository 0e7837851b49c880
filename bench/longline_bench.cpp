// Keys, typing and paste on a document of one long Thai line (50 MB and 1 MB): no step should
// cost in proportion to the line. "start" is column 10; "middle" sets the cursor column
// directly to the line's middle cell before each key, as a search hit does, and the keys,
// typing and paste act there.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "engine/tm.h"
#include "thaitext.h"
#include "unit/engine/caretbuilder.h"
#include "unit/engine/fakehost.h"

namespace {

// One line of Thai words with stacked marks, about `bytes` long, the same every run.
std::string longThaiLine(std::size_t bytes) {
    std::mt19937 random(3);
    std::string s;
    s.reserve(bytes + 64);
    while (s.size() < bytes) {
        std::string words = bench::thaiLine(random);
        words.resize(words.size() - 2);  // its CR LF
        if (!s.empty()) s += ' ';
        s += words;
    }
    return s;
}

struct LongLine {
    explicit LongLine(std::size_t bytes) : host(600, 400) {
        memo.attach(host);
        memo.atlas = &atlas;
        win.onPaint = [this] { memo.paint(); };
        host.memory.held = "pasted";
        memo.newtext();
        memo.lines.setText(longThaiLine(bytes));
        middle = memo.cellcount(0) / 2;
        win.paintPending();
    }
    testing_support::FakeHost host;
    platform::Window& win = host.win;
    thai::GlyphAtlas atlas = thai::GlyphAtlas::builtin();
    engine::tm memo;
    std::int32_t middle = 0;
};

// Arguments: the line's size in MB and 0 for the start, 1 for the middle.
LongLine& document(const benchmark::State& state) {
    static std::map<std::int64_t, std::unique_ptr<LongLine>> made;
    auto& d = made[state.range(0)];
    if (!d) d = std::make_unique<LongLine>(std::size_t(state.range(0)) << 20);
    d->memo.selclear();
    d->memo.gotopos(0, 10);
    return *d;
}

std::int32_t column(const LongLine& d, const benchmark::State& state) { return state.range(1) ? d.middle : 10; }

// One key per iteration, `first` and `second` in turns of `run` keys each, the cursor put back
// at the position's column before each one.
void keys(benchmark::State& state, std::uint16_t first, std::uint16_t second, platform::ShiftState shift, int run) {
    LongLine& d = document(state);
    const std::int32_t col = column(d, state);
    int n = 0;
    for (auto _ : state) {
        std::uint16_t key = (n++ / run) % 2 ? second : first;
        if (state.range(1)) engine::CaretBuilder::placecursor(d.memo, d.memo.curline, col);
        d.memo.keydown(key, shift);
    }
    d.memo.selclear();
}

void BM_longline_arrows(benchmark::State& state) { keys(state, platform::VK_RIGHT, platform::VK_LEFT, 0, 1); }
void BM_longline_homeend(benchmark::State& state) { keys(state, platform::VK_END, platform::VK_HOME, 0, 1); }
void BM_longline_shiftarrow(benchmark::State& state) {
    keys(state, platform::VK_RIGHT, platform::VK_LEFT, platform::ssShift, 20);
}
void BM_longline_wordstep(benchmark::State& state) {
    keys(state, platform::VK_RIGHT, platform::VK_LEFT, platform::ssCtrl, 1);
}

// Typing a consonant; deleting it again is not timed.
void BM_longline_typechar(benchmark::State& state) {
    LongLine& d = document(state);
    const std::int32_t col = column(d, state);
    const std::int64_t at = d.memo.linearpos(0, col);
    for (auto _ : state) {
        engine::CaretBuilder::placecursor(d.memo, d.memo.curline, col);
        d.memo.typechar(0xA1);
        state.PauseTiming();
        d.memo.deleterange(at, 1);
        state.ResumeTiming();
    }
}

// Pasting six bytes; deleting them again is not timed.
void BM_longline_paste(benchmark::State& state) {
    LongLine& d = document(state);
    const std::int32_t col = column(d, state);
    const std::int64_t at = d.memo.linearpos(0, col);
    for (auto _ : state) {
        engine::CaretBuilder::placecursor(d.memo, d.memo.curline, col);
        d.memo.paste();
        state.PauseTiming();
        d.memo.deleterange(at, 6);
        state.ResumeTiming();
    }
}

// Return with hard returns on, splitting the line at the cursor, and Undo joining it again.
void BM_longline_return(benchmark::State& state) {
    LongLine& d = document(state);
    const std::int32_t col = column(d, state);
    d.memo.hardret = true;
    for (auto _ : state) {
        engine::CaretBuilder::placecursor(d.memo, d.memo.curline, col);
        std::uint16_t key = platform::VK_RETURN;
        d.memo.keydown(key, 0);
        d.memo.undo();
    }
    d.memo.hardret = false;
}

void lineArgs(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{50, 1}, {0, 1}})->ArgNames({"MB", "middle"})->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_longline_arrows)->Apply(lineArgs);
BENCHMARK(BM_longline_homeend)->Apply(lineArgs);
BENCHMARK(BM_longline_shiftarrow)->Apply(lineArgs);
BENCHMARK(BM_longline_wordstep)->Apply(lineArgs);
BENCHMARK(BM_longline_typechar)->Apply(lineArgs);
BENCHMARK(BM_longline_paste)->Apply(lineArgs);
BENCHMARK(BM_longline_return)->Apply(lineArgs);
