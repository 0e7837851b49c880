#pragma once

// KANVELA_ASSERT(condition): a condition that holds whatever the input, so that a failure is a
// fault of this program. A debug build stops where it happens, naming the place and the
// condition; a release build does not evaluate it.
#ifdef NDEBUG
#define KANVELA_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#include <cstdio>
#include <cstdlib>

namespace engine {

[[noreturn]] inline void assertionFailed(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace engine

#define KANVELA_ASSERT(condition) ((condition) ? static_cast<void>(0) : ::engine::assertionFailed(__FILE__, __LINE__, #condition))
#endif
