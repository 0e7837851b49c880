#pragma once

#include <cstdint>

#include "engine/fileio.h"
#include "engine/linelist.h"
#include "thai/utf8text.h"

namespace engine {

// Writes the text at `offset` of a file as the UTF-8 file of `form`, a buffer at a time,
// advancing `offset` and telling `tally` of it; 0 or the error.
int writeutf8(int fd, const LineList& lines, const thai::Utf8Form& form, off_t& offset, Tally& tally);
// The bytes it writes.
std::uint64_t utf8size(const LineList& lines, const thai::Utf8Form& form);

}  // namespace engine
