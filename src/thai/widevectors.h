#pragma once

#include <string>
#include <string_view>

namespace thai {

// What the 64-byte paths of the conversions ask of the processor, as a target attribute's list.
#define KANVELA_WIDE_VECTORS "avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"

// Whether this processor has all of it.
bool wideVectors();

// The ways the conversions and the search go through bytes, from the narrowest: a byte or a word
// at a time; 16 bytes a step (SSSE3; the search asks only SSE2 of it); 64 a step (the list above).
// Each allows those below it.
enum class Kernel { Plain, Ssse3, Avx512 };

// The name KANVELA_KERNEL gives it: plain, ssse3, avx512.
std::string_view kernelName(Kernel kernel);

// The widest this processor has.
Kernel widestKernel();

// The kernel `setting` names, if `widest` allows it; otherwise, and for an empty setting, `widest`.
// A setting not taken is said in `complaint`, which is left empty otherwise.
Kernel chooseKernel(std::string_view setting, Kernel widest, std::string& complaint);

// The kernel every caller uses: chosen from KANVELA_KERNEL at the first call, which also writes a
// complaint to standard error, and the same for the rest of the run.
Kernel kernel();

}  // namespace thai
