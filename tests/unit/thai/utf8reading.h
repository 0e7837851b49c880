#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "thai/utf8text.h"

namespace utf8reading {

using State = thai::Utf8Reader::State;

// What a reading made of a file's bytes.
struct Read {
    State state = State::Reading;
    std::string text;  // written before the first character without a byte
    std::optional<thai::TextFormat> form;  // once ended; its encoding only, for readByCharacter
    std::string unholdable;
    bool stuck = false;  // the reader took nothing more and did not end

    // Whether it was read as UTF-8 that is not ASCII alone.
    bool utf8() const { return form && form->utf8(); }
};

// Reads the bytes with the reader as a file is read: given `piece` bytes at a time after what
// the reader left, with room for `room` bytes each time.
Read readInPieces(std::string_view bytes, std::size_t piece = SIZE_MAX, std::size_t room = SIZE_MAX);

// What the rules say of the bytes, found one character at a time.
Read readByCharacter(std::string_view bytes);

}  // namespace utf8reading
