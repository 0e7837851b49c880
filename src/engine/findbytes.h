#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The first place of `needle` in `haystack`, as std::string_view::find gives it (npos when there
// is none). Made for long haystacks: candidates are filtered on a few bytes of the needle, a pair
// that Thai spelling seldom makes or those rarest in Thai text first, many places at a time, before
// the whole needle is compared; where candidates keep failing, the filter moves one of its bytes to
// where they differ. Without vectors, memchr finds the rarest byte while it is seldom there. Unless
// `matchcase`, ASCII letters compare without case (the filter then ignores their case bit).
std::size_t findbytes(std::string_view haystack, std::string_view needle, bool matchcase = true);

// The last place, as std::string_view::rfind gives it, at the same speed.
std::size_t rfindbytes(std::string_view haystack, std::string_view needle, bool matchcase = true);

}  // namespace engine
