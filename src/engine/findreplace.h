#pragma once

#include <cstdint>

namespace engine {

// How the Find and Replace operations compare and where Replace All works.
struct FindOptions {
    bool matchcase = false;  // ASCII letters compare with their case
    bool insel = false;      // Replace All only within the selection
};

// What a find came to: nothing, an occurrence, or one after going on from the other end of the text.
enum class Found : std::uint8_t { none, found, wrapped };

// What Replace did: whether the selection was an occurrence and was replaced, and what the find
// after it came to.
struct Replaced {
    bool replaced = false;
    Found next = Found::none;
};

}  // namespace engine
