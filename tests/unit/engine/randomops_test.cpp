// The whole engine under random operations, a few hundred thousand over all seeds, with the
// driver's checks after each one. A failing sequence is run again without operations while it
// still fails the same way, and printed with its seed.
#include <gtest/gtest.h>

#include "isolatedrun.h"

using namespace randomops;

namespace {

// Each seed runs this many sequences of this many operations, each on a fresh editor: short
// enough to shorten quickly when one fails, long enough to reach long lines and deep views.
constexpr int sequences = 40;
constexpr std::size_t length = 500;

// The window a sequence starts in: mostly small, which scrolls often and draws little.
Op startsize(Source& src) {
    Op op;
    op.kind = Kind::Resize;
    op.x = src.percent(90) ? src.between(24, 250) : src.between(1, 23);
    op.y = src.percent(90) ? src.between(32, 200) : src.between(1, 31);
    return op;
}

std::string report(std::uint64_t seed, int sequence, const Outcome& o, const std::vector<Op>& ops) {
    std::string s = "seed " + std::to_string(seed) + ", sequence " + std::to_string(sequence) + ": " + o.check;
    if (!o.detail.empty()) s += ": " + o.detail;
    s += "\nshortened to " + std::to_string(ops.size()) + " operations:";
    for (std::size_t i = 0; i < ops.size(); ++i) s += "\n  " + std::to_string(i + 1) + ". " + describe(ops[i]);
    return s;
}

}  // namespace

class RandomOps : public ::testing::TestWithParam<int> {};

TEST_P(RandomOps, KeepTheEngineConsistent) {
    const std::uint64_t seed = std::uint64_t(GetParam());
    for (int sequence = 0; sequence < sequences; ++sequence) {
        SeededSource src(seed * 1000 + std::uint64_t(sequence));
        std::vector<Op> ops{startsize(src)};
        while (ops.size() < length) randomgesture(src, ops, sequence % 3 != 0);
        const Outcome o = runisolated(ops, true);
        if (!o.failed) continue;
        const std::vector<Op> shortened = shrink(ops, o);
        Outcome last = runisolated(shortened, false);  // shows a sanitizer's report
        if (!last.failed) last = o;
        ADD_FAILURE() << report(seed, sequence, last, shortened);
        return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomOps, ::testing::Range(1, 16));
