#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The first place of `needle` in `haystack`, as std::string_view::find gives it (npos when there
// is none). Made for long haystacks: candidates are filtered on the two bytes of the needle that
// are rarest in Thai text, many places at a time, before the whole needle is compared.
std::size_t findbytes(std::string_view haystack, std::string_view needle);

}  // namespace engine
