#pragma once

// Runs random operations in a child process, so that a crash or a sanitizer report ends only
// the child and the test can go on to shorten the failing run.

#include <cstddef>
#include <string>
#include <vector>

#include "randomop.h"

namespace randomops {

struct Outcome {
    bool failed = false;
    std::size_t index = 0;  // of the operation after which it failed, or during which it crashed
    std::string check;      // the rule that broke, "exception", or "crash"
    std::string detail;
};

// `quiet` silences the child's error output (its sanitizer reports).
Outcome runisolated(const std::vector<Op>& ops, bool quiet);

// Drops operations while the run still fails the same check; at most `runs` runs.
std::vector<Op> shrink(std::vector<Op> ops, const Outcome& failure, int runs = 3000);

}  // namespace randomops
