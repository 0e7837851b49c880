#pragma once

#include <string>
#include <string_view>

namespace engine {

// The length of s[0, end) without its trailing bytes of value 0x20 or less: spaces, tabs and
// control codes.
inline std::size_t trimmedend(std::string_view s, std::size_t end) {
    while (end > 0 && static_cast<unsigned char>(s[end - 1]) <= 0x20) --end;
    return end;
}

// Removes those trailing bytes.
inline void trimright(std::string& s) { s.resize(trimmedend(s, s.size())); }

}  // namespace engine
