// Loading and saving a 50 MB, million-line TIS-620 text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/linelist.h"
#include "engine/textfile.h"

namespace {

const std::string& bigfile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / ("kanvela-bench-" + std::to_string(::getpid()))).string();
        const unsigned char cell[] = {0xA1, 0xD4, 0xE8, 0xA7, 0xD2, 0x20, 0xCA, 0xD8, 0xA2, 0xE9};
        std::string line;
        for (int i = 0; i < 5; ++i) line.append(reinterpret_cast<const char*>(cell), sizeof cell);
        line += "\r\n";
        std::ofstream out(p, std::ios::binary);
        for (int i = 0; i < 1000000; ++i) out << line;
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
