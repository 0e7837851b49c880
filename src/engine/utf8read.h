#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/fileio.h"
#include "engine/linelist.h"
#include "engine/textformat.h"

namespace engine {

// Reads a file of `size` bytes whose first bytes are `first` as UTF-8, a piece at a time, into `lines` as its
// TIS-620 text, when it is UTF-8 whose every character TIS-620 holds: true, with its format in
// `found`, TIS-620 for ASCII alone. False for any other file, with `lines` untouched and the
// first character without a byte in `found`. Throws FileError, and Cancelled when `tally` is stopped.
bool readutf8(int fd, const std::string& path, std::string_view first, std::uint64_t size, Tally& tally,
              LineList& lines, FileRead& found);

}  // namespace engine
