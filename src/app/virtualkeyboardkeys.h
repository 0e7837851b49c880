#pragma once

#include <cstdint>
#include <span>

#include <QString>

// One place on the keyboard pad: a picture button for a Thai code, or a separator.
struct PadKey {
    std::uint8_t code;  // 0 for a separator
    const char* hint;   // the character's name; a separator's object name
    bool separator() const { return code == 0; }
};

// The keyboard pad's four rows, left to right.
std::span<const std::span<const PadKey>> padRows();

// A button's object name: its hint with blanks written as underscores, digits by their Thai
// names alone ("0 sun" is sun), and the short names baht and karan.
QString padKeyName(const PadKey& key);
