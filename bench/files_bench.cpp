// Loading and saving a 50 MB, million-line TIS-620 text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/linelist.h"
#include "engine/textfile.h"
#include "thaitext.h"

namespace {

const std::string& bigfile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / ("kanvela-bench-" + std::to_string(::getpid()))).string();
        std::ofstream(p, std::ios::binary) << bench::thaiText(1000000);
        std::atexit([] { std::remove(bigfile().c_str()); });
        return p;
    }();
    return path;
}

void BM_loadfile(benchmark::State& state) {
    for (auto _ : state) {
        engine::LineList lines;
        engine::readtextfile(bigfile(), lines);
        benchmark::DoNotOptimize(lines.count());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(std::filesystem::file_size(bigfile())));
}

void BM_savefile(benchmark::State& state) {
    engine::LineList lines;
    engine::readtextfile(bigfile(), lines);
    const std::string out = bigfile() + ".out";
    for (auto _ : state) engine::writetextfile(out, lines);
    std::remove(out.c_str());
    state.SetBytesProcessed(state.iterations() * lines.textLength());
}

}  // namespace

BENCHMARK(BM_loadfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_savefile)->Unit(benchmark::kMillisecond);
