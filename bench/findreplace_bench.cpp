// Find next and previous over the million-line Thai text for needles that are not there, with
// and without case, and for needles of its most frequent bytes, found behind the cursor or not;
// Replace All of a two-byte needle standing on every line by three bytes, with its undo and
// redo. "grew_MB" is how far the resident size rose, at its peak, above what the process held
// before the timed operation; "held_MB" what it held before (the document and the benchmark's
// own copy of the plain text, and after the first Replace All its undo step).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/tm.h"
#include "thaitext.h"
#include "unit/engine/fakehost.h"

namespace {

// THAI DIGIT ONE and TWO, which the text's words never hold, by THREE, FOUR, FIVE.
const std::string needle = "\xF1\xF2", replacement = "\xF3\xF4\xF5";

struct Text {
    Text() : host(600, 400) {
        memo.attach(host);
        memo.atlas = &atlas;
        win.onPaint = [this] { memo.paint(); };
        memo.newtext();
        std::string text = bench::thaiText(1000000);
        plain = text;
        // The needle after the first word of every line.
        std::string marked;
        marked.reserve(text.size() + 2000000);
        for (std::size_t p = 0; p < text.size();) {
            const std::size_t space = text.find(' ', p), end = text.find("\r\n", p) + 2;
            marked.append(text, p, space - p).append(needle).append(text, space, end - space);
            p = end;
        }
        memo.lines.setText(marked);
        win.paintPending();
    }
    testing_support::FakeHost host;
    platform::Window& win = host.win;
    thai::GlyphAtlas atlas = thai::GlyphAtlas::builtin();
    engine::tm memo;
    std::string plain;  // the text without the needles, to make needles that are not there
};

Text& text() {
    static std::unique_ptr<Text> one;
    if (!one) one = std::make_unique<Text>();
    return *one;
}

// A field of /proc/self/status in MB.
double statusMB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string name; status >> name;) {
        double kb = 0;
        if (name == field + ":" && status >> kb) return kb / 1024;
    }
    return 0;
}

// The resident size before an operation, with the peak set back to it.
double heldBefore() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusMB("VmRSS");
}

void growth(benchmark::State& state, double held, double peak) {
    state.counters["held_MB"] = held;
    state.counters["grew_MB"] = peak - held;
}

// A needle of `length` bytes that is not in the text: the text's own bytes from the middle of a
// line, the last one changed until it is nowhere; with Latin letters when `latin`.
std::string absent(const Text& t, int length, bool latin) {
    std::string s = latin ? std::string("Kanvela Thai editor").substr(0, std::size_t(length)) : t.plain.substr(t.plain.size() / 2, std::size_t(length));
    while (t.plain.find(s) != std::string::npos || s.find_first_of("\r\n") != std::string::npos) s.back() = char(s.back() + 1);
    return s;
}

// Arguments: the needle's length, Latin letters or Thai bytes, match case or not, backwards.
void BM_findnotfound(benchmark::State& state) {
    Text& t = text();
    const std::string n = absent(t, int(state.range(0)), state.range(1) != 0);
    const engine::FindOptions options{.matchcase = state.range(2) != 0};
    const bool backwards = state.range(3) != 0;
    t.memo.gotopos(500000, 0);
    for (auto _ : state) {
        const engine::Found found = backwards ? t.memo.findprev(n, options) : t.memo.findnext(n, options);
        if (found != engine::Found::none) state.SkipWithError("the needle was found");
    }
}

// Needles of the bytes the text holds most, in an order it never has (a word never starts with
// SARA AA), so that most places agree with any two of their bytes: 3 and 8 bytes long.
const std::string frequent[] = {"\xD2 \xD2", "\xD2\xE8 \xD2 \xD2\xE8 "};

// Arguments: which of those needles, found or not, match case or not, backwards. When found, the
// needle stands once at the end of the line behind the cursor, so the search goes through the
// whole text first and comes round to it.
void BM_findfrequent(benchmark::State& state) {
    Text& t = text();
    const std::string& n = frequent[state.range(0)];
    const bool found = state.range(1) != 0, backwards = state.range(3) != 0;
    const engine::FindOptions options{.matchcase = state.range(2) != 0};
    if (t.plain.find(n) != std::string::npos) state.SkipWithError("the needle is in the text");
    const int cursor = 500000, planted = backwards ? cursor + 1 : cursor - 1;
    const std::string line(t.memo.lines[planted]);
    if (found) t.memo.lines.set(planted, line + n);
    for (auto _ : state) {
        t.memo.selclear();
        t.memo.gotopos(cursor, 0);
        const engine::Found hit = backwards ? t.memo.findprev(n, options) : t.memo.findnext(n, options);
        if (hit != (found ? engine::Found::wrapped : engine::Found::none)) state.SkipWithError("not found as planted");
    }
    t.memo.lines.set(planted, line);
}

// Replace All of the needle on every line, and the Undo and Redo of it, each timed on its own;
// the growth is the largest of the iterations'.
enum class Step { replaceall, undo, redo };

void replaceallstep(benchmark::State& state, Step timed) {
    Text& t = text();
    const auto replace = [&t, &state] {
        if (t.memo.replaceall(needle, replacement, {}) != 1000000) state.SkipWithError("not a million replaced");
    };
    double held = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (timed != Step::replaceall) replace();
        if (timed == Step::redo) t.memo.undo();
        const double before = heldBefore();
        state.ResumeTiming();
        if (timed == Step::replaceall) replace();
        if (timed == Step::undo) t.memo.undo();
        if (timed == Step::redo) t.memo.redo();
        state.PauseTiming();
        if (statusMB("VmHWM") - before > peak - held) std::tie(held, peak) = std::pair{before, statusMB("VmHWM")};
        if (timed != Step::undo) t.memo.undo();
        state.ResumeTiming();
    }
    growth(state, held, peak);
}

void BM_replaceall(benchmark::State& state) { replaceallstep(state, Step::replaceall); }
void BM_replaceall_undo(benchmark::State& state) { replaceallstep(state, Step::undo); }
void BM_replaceall_redo(benchmark::State& state) { replaceallstep(state, Step::redo); }

}  // namespace

BENCHMARK(BM_findnotfound)
    ->ArgsProduct({{1, 2, 3, 8, 20}, {0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"bytes", "latin", "matchcase", "backwards"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_findfrequent)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"needle", "found", "matchcase", "backwards"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_replaceall)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_replaceall_undo)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_replaceall_redo)->Iterations(5)->Unit(benchmark::kMillisecond);
