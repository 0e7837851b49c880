// Reading a file's bytes as UTF-8 Thai on opening it: the million-line TIS-620 text, which must
// cost next to nothing beside its load, and the same text as UTF-8 (130 MB), which must go at the
// speed of memory; and writing the text back as UTF-8. Copying the UTF-8 bytes once into fresh
// memory is what memory allows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "thai/tis620.h"
#include "thai/textfilewriter.h"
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

// Reads the bytes as a UTF-8 file into a buffer used again, as loading does; its final state.
thai::Utf8Reader::State readUtf8(std::string_view bytes, char* buffer, std::size_t room) {
    thai::Utf8Reader reader;
    while (reader.state() == thai::Utf8Reader::State::Reading) {
        reader.take(bytes, room, true, buffer);
        benchmark::ClobberMemory();
    }
    return reader.state();
}

void BM_readTis620AsUtf8(benchmark::State& state) {
    const std::string& bytes = tis620Text();
    char buffer[1 << 16];
    for (auto _ : state)
        if (readUtf8(bytes, buffer, sizeof buffer) != thai::Utf8Reader::State::NotUtf8)
            state.SkipWithError("TIS-620 taken for UTF-8");
}

void BM_readUtf8(benchmark::State& state) {
    const std::string& bytes = utf8Text();
    const auto buffer = std::make_unique<char[]>(1 << 20);
    for (auto _ : state)
        if (readUtf8(bytes, buffer.get(), 1 << 20) != thai::Utf8Reader::State::Ended)
            state.SkipWithError("UTF-8 not read to its end");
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

// The text in pieces of about 1 MB that end at line ends, as the document's blocks hold it.
const std::vector<std::string_view>& pieces() {
    static const std::vector<std::string_view> list = [] {
        const std::string_view text = tis620Text();
        std::vector<std::string_view> p;
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = std::min(text.find("\r\n", from + (1 << 20)), text.size() - 2) + 2;
            p.push_back(text.substr(from, end - from));
            from = end;
        }
        return p;
    }();
    return list;
}

// Saving the text back as the UTF-8 it came as, a piece at a time into a buffer used again, in
// LF form (1) and in CR LF (0).
void BM_utf8FileWriter(benchmark::State& state) {
    const bool lf = state.range(0) != 0;
    const thai::TextFormat form{thai::Encoding::Utf8, lf ? thai::LineEnd::Lf : thai::LineEnd::CrLf, true};
    const auto& list = pieces();
    // Every CR LF of the text becomes LF in LF form.
    const std::size_t expected =
        utf8Text().size() - (lf ? std::size_t(std::count(tis620Text().begin(), tis620Text().end(), '\r')) : 0);
    std::string buffer;
    for (auto _ : state) {
        thai::TextFileWriter writer(form);
        std::size_t size = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            buffer.clear();
            writer.put(list[i], i + 1 == list.size(), buffer);
            size += buffer.size();
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        }
        if (size != expected) state.SkipWithError("not the size of the text's UTF-8");
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(tis620Text().size()));
}

// What Save measures before it writes: the size of the text's UTF-8 and its first byte without a
// character, a piece at a time.
void BM_utf8Measure(benchmark::State& state) {
    const thai::TextFormat form{thai::Encoding::Utf8, thai::LineEnd::CrLf, true};
    const auto& list = pieces();
    for (auto _ : state) {
        thai::TextFileWriter counter(form);
        std::uint64_t size = 0;
        bool found = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::size_t at = 0;
            size += counter.measure(list[i], i + 1 == list.size(), &at);
            found = found || at != std::string_view::npos;
        }
        if (size != utf8Text().size() || found) state.SkipWithError("not the size of the text's UTF-8");
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(tis620Text().size()));
}

}  // namespace

BENCHMARK(BM_utf8Measure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_readTis620AsUtf8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_readUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_copyUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_utf8FileWriter)->ArgName("lf")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
