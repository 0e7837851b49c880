#pragma once

#include <optional>

#include "thai/textformat.h"
#include "thai/utf8text.h"

namespace engine {

// How a text is saved: its encoding and line ends, those of the file it came from, or the
// program's own for a new text.
using thai::TextFormat;

// What reading a text file found.
struct FileRead {
    TextFormat format;
    // A UTF-8 file with a character TIS-620 has no code for: it was read byte for byte.
    std::optional<thai::Unholdable> unholdable;
};

}  // namespace engine
