// Opens a file in the engine as the editor does, shows it, and exits: a whole process to time and
// to measure the peak memory of beside other programs on the same file.
//   kanvela_loadfile FILE          loads FILE (an empty file gives the program's own size)
//   kanvela_loadfile --thai FILE   writes the benchmarks' million-line text to FILE
//   kanvela_loadfile --line FILE   writes that text's bytes as one 50 MB line to FILE
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/fileerror.h"
#include "engine/tm.h"
#include "thaitext.h"
#include "unit/engine/fakehost.h"

int main(int argc, char** argv) {
    if (argc == 3 && (std::strcmp(argv[1], "--thai") == 0 || std::strcmp(argv[1], "--line") == 0)) {
        std::string text = bench::thaiText(1000000);
        if (argv[1][2] == 'l') std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        return (std::ofstream(argv[2], std::ios::binary) << text) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE | --thai FILE | --line FILE\n", argv[0]);
        return 2;
    }
    testing_support::FakeHost host(600, 400);
    platform::Window& win = host.win;
    const thai::GlyphAtlas atlas = thai::GlyphAtlas::builtin();
    engine::tm memo;
    memo.attach(host);
    memo.atlas = &atlas;
    win.onPaint = [&] { memo.paint(); };
    memo.newtext();
    try {
        memo.loadfile(argv[1]);
    } catch (const engine::FileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    win.paintPending();
    std::printf("%d lines, %lld bytes\n", memo.lines.count(), static_cast<long long>(memo.lines.textLength()));
#if defined(__GLIBC__)
    // What the loaded text takes, spare capacity included, beside its length.
    const struct mallinfo2 heap = mallinfo2();
    std::printf("heap in use %zu bytes\n", heap.uordblks + heap.hblkhd);
#endif
    return 0;
}
