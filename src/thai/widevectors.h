#pragma once

namespace thai {

// What the 64-byte paths of the conversions ask of the processor, as a target attribute's list.
#define KANVELA_WIDE_VECTORS "avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"

// Whether this processor has all of it.
bool wideVectors();

}  // namespace thai
