#pragma once

#include <string>

#include "engine/linelist.h"
#include "engine/progress.h"
#include "engine/textformat.h"

namespace engine {

// Reads a text file into `lines` as one change (lines end at CR LF, CR or LF; the text ends at
// its first NUL). A UTF-8 file whose every character TIS-620 holds becomes that TIS-620 text; any
// other file is read byte for byte. Only regular files are read; nothing blocks on a pipe or a
// device. Throws FileError; `lines` is untouched when the file cannot be opened. `progress` is
// told after each piece read; when it asks to stop, the read ends and Cancelled is thrown, with
// part of the file in `lines`.
FileRead readtextfile(const std::string& path, LineList& lines, const Progress& progress = {});

// Makes a temporary file from a mkostemp template, returning its descriptor or -1 with errno set.
using MakeTemporary = int (*)(std::string& name);
int maketemporary(std::string& name);

// Writes every line followed by CR LF. The bytes go to a hidden temporary file beside the target,
// which then replaces it, so that a failed write leaves the old file as it was. Where no temporary
// can be made but the file itself is writable, the file is rewritten in place and its old bytes
// are written back if that fails. Throws FileError.
void writetextfile(const std::string& path, const LineList& lines, MakeTemporary make = maketemporary);
// The same in `format`: a text that came as UTF-8 is written back in its form. `progress` is told
// after each piece written; the save does not stop for it.
void writetextfile(const std::string& path, const LineList& lines, const TextFormat& format,
                   MakeTemporary make = maketemporary, const Progress& progress = {});

}  // namespace engine
