/*
 * Finds the widest kernel the processor has and lets an environment setting pick a narrower one.
 * The parts build on each other: kernel() passes widestKernel() and the setting to chooseKernel,
 * and keeps the answer in a static.
 */
#include "thai/widevectors.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace thai {

namespace {

// In the order of Kernel's values, as the index is cast to a Kernel and back.
constexpr std::array<std::string_view, 3> names = {"plain", "ssse3", "avx512"};

}  // namespace

bool wideVectors() {
#if defined(__x86_64__)
    // All six are needed, as code compiled for the whole list may use an instruction of any of
    // them.
    static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
                                  __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    return supported;
#else
    return false;
#endif
}

std::string_view kernelName(Kernel kernel) { return names[std::size_t(kernel)]; }

Kernel widestKernel() {
    if (wideVectors()) return Kernel::Avx512;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("ssse3")) return Kernel::Ssse3;
#endif
    return Kernel::Plain;
}

Kernel chooseKernel(std::string_view setting, Kernel widest, std::string& complaint) {
    complaint.clear();
    if (setting.empty()) return widest;
    const std::string given = "KANVELA_KERNEL=" + std::string(setting);
    const std::string used = std::string(kernelName(widest)) + " is used";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] != setting) continue;
        // With Ssse3 the widest, "plain" is 0 <= 1 and is taken; "avx512" is 2, so it is
        // complained of and Ssse3 returned.
        if (Kernel(i) <= widest) return Kernel(i);
        complaint = given + ": this processor has not got it; " + used;
        return widest;
    }
    std::string known;
    for (const std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    complaint = given + " is not one of " + known + "; " + used;
    return widest;
}

Kernel kernel() {
    static const Kernel chosen = [] {
        // Null when the variable is unset; passed on as an empty setting, it gives the widest
        // without a complaint.
        const char* setting = std::getenv("KANVELA_KERNEL");
        std::string complaint;
        const Kernel k = chooseKernel(setting ? setting : "", widestKernel(), complaint);
        if (!complaint.empty()) std::fprintf(stderr, "kanvela: %s\n", complaint.c_str());
        return k;
    }();
    return chosen;
}

}  // namespace thai
