// libFuzzer target: the fuzzer's bytes choose the operations of the random engine driver, and
// every operation is followed by the driver's checks.
#include <cstdio>
#include <cstdlib>

#include "randomdriver.h"

using namespace randomops;

namespace {

void print(const std::vector<Op>& ops, std::size_t count) {
    for (std::size_t i = 0; i < count && i < ops.size(); ++i) std::fprintf(stderr, "  %zu. %s\n", i + 1, describe(ops[i]).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteSource src(data, size);
    const bool outsidetext = src.percent(67);
    std::vector<Op> ops;
    while (!src.exhausted() && ops.size() < 2000) randomgesture(src, ops, outsidetext);
    // Set when replaying one input that crashed, to see what it did.
    if (std::getenv("KANVELA_FUZZ_PRINT")) {
        std::fprintf(stderr, "%zu operations:\n", ops.size());
        print(ops, ops.size());
    }
    Failure f;
    if (runops(ops, f)) return 0;
    std::fprintf(stderr, "%s: %s\nafter operation %zu of:\n", f.check.c_str(), f.detail.c_str(), f.index + 1);
    print(ops, f.index + 1);
    std::abort();
}
