#pragma once

#include <string>

#include "engine/linelist.h"

namespace engine {

// Reads a text file into `lines` as one change (lines end at CR LF, CR or LF; the text ends at
// its first NUL). Throws FileError; `lines` is untouched when the file cannot be opened.
void readtextfile(const std::string& path, LineList& lines);

// Writes every line followed by CR LF. The bytes go to a temporary file beside the target,
// which then replaces it, so that a failed write leaves the old file as it was. Throws FileError.
void writetextfile(const std::string& path, const LineList& lines);

}  // namespace engine
