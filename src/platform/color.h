/*
 * Packs a pixel's colour into one integer with a zero top byte, and names a few colours.
 */
#pragma once

#include <cstdint>

namespace platform {

// 0x00RRGGBB.
using Color = std::uint32_t;

// Each part must lie in 0..255, or it spills into its neighbours' bits.
constexpr Color rgb(int r, int g, int b) { return Color(r) << 16 | Color(g) << 8 | Color(b); }

constexpr Color clBlack = 0x000000;
constexpr Color clWhite = 0xFFFFFF;
constexpr Color clYellow = 0xFFFF00;
constexpr Color clLime = 0x00FF00;

}  // namespace platform
