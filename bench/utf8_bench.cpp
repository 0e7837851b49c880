// Telling a file's bytes for UTF-8 Thai on opening it: the million-line TIS-620 text, which must
// cost next to nothing beside its load, and the same text as UTF-8 (130 MB), which must go at the
// speed of memory. Copying the UTF-8 bytes once is what memory allows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "thai/tis620.h"
#include "thai/utf8text.h"
#include "thaitext.h"

namespace {

const std::string& tis620Text() {
    static const std::string text = bench::thaiText(1000000);
    return text;
}

const std::string& utf8Text() {
    static const std::string text = thai::tis620ToUtf8(tis620Text());
    return text;
}

void BM_classifyTis620(benchmark::State& state) {
    const std::string& bytes = tis620Text();
    for (auto _ : state) {
        const auto result = thai::classifyUtf8(bytes);
        if (!std::holds_alternative<thai::NotUtf8>(result)) state.SkipWithError("TIS-620 taken for UTF-8");
        benchmark::DoNotOptimize(result);
    }
}

void BM_classifyUtf8(benchmark::State& state) {
    const std::string& bytes = utf8Text();
    for (auto _ : state) {
        const auto result = thai::classifyUtf8(bytes);
        const auto* read = std::get_if<thai::Utf8Text>(&result);
        if (!read || read->text.size() != tis620Text().size()) state.SkipWithError("UTF-8 not converted whole");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}

void BM_copyUtf8(benchmark::State& state) {
    const std::string& bytes = utf8Text();
    for (auto _ : state) {
        const std::unique_ptr<char[]> copy(new char[bytes.size()]);
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}

// Saving the text back as the UTF-8 it came as.
void BM_utf8File(benchmark::State& state) {
    const std::string& text = tis620Text();
    const thai::Utf8Form form{false, thai::LineEnd::Lf, true};
    for (auto _ : state) benchmark::DoNotOptimize(thai::utf8File(text, form));
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}

}  // namespace

BENCHMARK(BM_classifyTis620)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_classifyUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_copyUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_utf8File)->Unit(benchmark::kMillisecond);
