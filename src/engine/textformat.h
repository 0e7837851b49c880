#pragma once

#include <optional>

#include "thai/utf8text.h"

namespace engine {

// How a text is saved: TIS-620 bytes with CR LF after every line, or UTF-8 in the form the file
// it came from had.
struct TextFormat {
    std::optional<thai::Utf8Form> utf8;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// What reading a text file found.
struct FileRead {
    TextFormat format;
    // A UTF-8 file with a character TIS-620 has no code for: it was read byte for byte.
    std::optional<thai::Unholdable> unholdable;
};

}  // namespace engine
