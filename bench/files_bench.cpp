// Loading and saving a 50 MB, million-line TIS-620 text, and the same text as UTF-8.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <iterator>

#include "engine/linelist.h"
#include "engine/savedtext.h"
#include "engine/textfile.h"
#include "thai/tis620.h"
#include "thaitext.h"

namespace {

// A file written once and removed when the program ends.
struct TempFile {
    TempFile(std::string name, const std::string& bytes) : path(std::move(name)) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~TempFile() { std::remove(path.c_str()); }
    const std::string path;
};

const std::string& bigfile() {
    static const TempFile file(
        (std::filesystem::temp_directory_path() / ("kanvela-bench-" + std::to_string(::getpid()))).string(),
        bench::thaiText(1000000));
    return file.path;
}

// The same text as a UTF-8 file with CR LF, as the text has them.
const std::string& utf8file() {
    static const TempFile file(bigfile() + ".utf8", thai::tis620ToUtf8(bench::thaiText(1000000)));
    return file.path;
}

// Argument 0: the TIS-620 file; 1: the UTF-8 one.
const std::string& file(const benchmark::State& state) { return state.range(0) ? utf8file() : bigfile(); }

void BM_loadfile(benchmark::State& state) {
    const std::string& path = file(state);  // made before the clock runs
    for (auto _ : state) {
        engine::LineList lines;
        engine::readtextfile(path, lines);
        benchmark::DoNotOptimize(lines.count());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(std::filesystem::file_size(path)));
}

void BM_savefile(benchmark::State& state) {
    engine::LineList lines;
    const engine::FileRead read = engine::readtextfile(file(state), lines);
    if (state.range(0) && !read.format.utf8()) state.SkipWithError("the UTF-8 file was not taken for UTF-8");
    const std::string out = bigfile() + ".out";
    for (auto _ : state) engine::writetextfile(out, lines, read.format);
    std::remove(out.c_str());
    state.SetBytesProcessed(state.iterations() * lines.textLength());
}

// A UTF-8 save as Save makes it: the question's search for a byte without a character, the size
// that the progress box shows it against, and the conversion, together with the write of the
// million-line text (130 MB); beside the plain write of the same bytes.
void BM_utf8save(benchmark::State& state) {
    engine::LineList lines;
    const engine::FileRead read = engine::readtextfile(utf8file(), lines);
    if (!read.format.utf8()) state.SkipWithError("the UTF-8 file was not taken for UTF-8");
    const std::string out = bigfile() + ".out";
    std::uint64_t told = 0;
    const engine::Progress progress = [&](std::uint64_t done, std::uint64_t) { return (told = done), true; };
    for (auto _ : state) {
        const engine::SavedText text(lines, read.format);
        if (text.uncharactered()) state.SkipWithError("the text has a byte without a character");
        engine::writetextfile(out, text, engine::maketemporary, progress);
    }
    if (told != std::filesystem::file_size(utf8file())) state.SkipWithError("the progress did not reach the whole");
    std::remove(out.c_str());
    state.SetBytesProcessed(state.iterations() * lines.textLength());
}

// What the disk allows: the file's bytes in one buffer, written at once and synced. Saving
// should take little more.
void BM_plainwrite(benchmark::State& state) {
    std::ifstream in(file(state), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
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

BENCHMARK(BM_loadfile)->Arg(0)->Arg(1)->ArgName("utf8")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_savefile)->Arg(0)->Arg(1)->ArgName("utf8")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_utf8save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plainwrite)->Arg(0)->Arg(1)->ArgName("utf8")->Unit(benchmark::kMillisecond);
