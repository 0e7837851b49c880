#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Places mark `code` on the cell whose last byte is s[p - 2] (p is 1-based and at least 2),
// keeping each cell in the order base, vowel mark, tone mark. Returns false when that cell
// cannot carry it. It reads and changes no byte but s[p - 3] and s[p - 2], and inserts at
// most one byte, at an index below p.
bool placemark(std::string& s, std::size_t p, std::uint8_t code);

}  // namespace engine
