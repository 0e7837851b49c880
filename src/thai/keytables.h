#pragma once

#include <array>
#include <cstdint>

namespace thai {

// The code each key character 0x20..0x7F produces in the Thai (Ketmanee) layout,
// at index c - 0x20.
extern const std::array<std::uint8_t, 96> ketmaneemap;

// The code the Thai layout gives for key character c, a member of thaikeys.
std::uint8_t ketmanee(std::uint8_t c);

// A slot of azchoices that offers nothing.
constexpr std::uint8_t emptyslot = 0xA0;

// Thai on A..Z: for each letter A..Z, up to eight offered codes, filled slots first,
// the rest emptyslot.
extern const std::array<std::array<std::uint8_t, 8>, 26> azchoices;

// The code in slot 1..8 of letter 'A'..'Z'; emptyslot when the slot offers nothing.
std::uint8_t azchoice(char letter, int slot);

}  // namespace thai
