// Loading and saving a 50 MB, million-line TIS-620 text.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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
    const std::string& path = bigfile();  // made before the clock runs
    for (auto _ : state) {
        engine::LineList lines;
        engine::readtextfile(path, lines);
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

// What the disk allows: the same bytes in one buffer, written at once and synced. Saving should
// take little more.
void BM_plainwrite(benchmark::State& state) {
    engine::LineList lines;
    engine::readtextfile(bigfile(), lines);
    const std::string bytes = lines.text();
    const std::string out = bigfile() + ".plain";
    for (auto _ : state) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        for (std::size_t done = 0; fd >= 0 && done < bytes.size();) {
            const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (put <= 0) {
                state.SkipWithError("write failed");
                break;
            }
            done += std::size_t(put);
        }
        if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) state.SkipWithError("open, fsync or close failed");
    }
    std::remove(out.c_str());
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}

}  // namespace

BENCHMARK(BM_loadfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_savefile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plainwrite)->Unit(benchmark::kMillisecond);
