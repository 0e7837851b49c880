#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

// What a screen reader says for a character of the virtual keyboard's pad, in UTF-8.
struct CharName {
    std::uint8_t code;
    const char* name;  // the character, a blank and its Thai name: "ก ไก่", "่ ไม้เอก"
};

// One name for each code the pad offers, every Thai character but nikhahit, yamakkan and
// angkhankhu, in code order.
extern const std::array<CharName, 84> padnames;

// The name of code; empty for a code the pad does not offer.
std::string_view padname(std::uint8_t code);

}  // namespace thai
