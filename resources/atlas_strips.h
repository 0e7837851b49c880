#pragma once

#include <cstdint>
#include <span>

// The two glyph strips built into the program, generated from atlas.txt: each a Windows BMP of
// 576 × 16 pixels at 1 bit per pixel, palette black and white, 48 glyphs of 12 × 16 side by side.
namespace atlasdata {

// Glyphs of the codes 0xA0..0xCF.
std::span<const std::uint8_t> strip1();
// Glyphs of the codes 0xD0..0xFF.
std::span<const std::uint8_t> strip2();

}  // namespace atlasdata
