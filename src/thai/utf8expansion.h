#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace thai {

// Appends the UTF-8 of TIS-620 bytes to out, as tis620ToUtf8 gives it; with dropCr, each CR gives
// nothing. Takes 64 bytes a step where the processor has AVX-512 VBMI2.
void appendExpansion(std::string& out, std::string_view bytes, bool dropCr);

// The size of what appendExpansion appends, without writing it.
std::size_t expansionSize(std::string_view bytes, bool dropCr);

}  // namespace thai
