#include "thai/widevectors.h"

namespace thai {

bool wideVectors() {
#if defined(__x86_64__)
    static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
                                  __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    return supported;
#else
    return false;
#endif
}

}  // namespace thai
