#pragma once

#include <string>

namespace engine {

// Removes trailing bytes of value 0x20 or less: spaces, tabs and control codes.
inline void trimright(std::string& s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.pop_back();
}

}  // namespace engine
