#pragma once

#include <string>

#include "engine/filereplace.h"
#include "engine/linelist.h"
#include "engine/progress.h"
#include "engine/savedtext.h"
#include "engine/textformat.h"

namespace engine {

// Reads a text file into `lines` as one change (lines end at CR LF, CR or LF; the text ends at
// its first NUL). A UTF-8 file whose every character TIS-620 holds becomes that TIS-620 text; any
// other file is read byte for byte. Only regular files are read; nothing blocks on a pipe or a
// device. A file whose size or modification time changed while it was read is read again, once.
// Throws FileError; `lines` is untouched when the file cannot be opened. `progress` is told after
// each piece read, from the start again for a second reading; when it asks to stop, the read ends
// and Cancelled is thrown, with part of the file in `lines`.
FileRead readtextfile(const std::string& path, LineList& lines, const Progress& progress = {});

// Writes every line followed by CR LF, replacing the file as replacefile does, so that a failed
// write or a kill leaves the old file as it was. Throws FileError.
void writetextfile(const std::string& path, const LineList& lines, MakeTemporary make = maketemporary);
// The same in `format`, as the file the text came from wrote it. `progress` is told
// after each piece written; the save does not stop for it.
void writetextfile(const std::string& path, const LineList& lines, const TextFormat& format,
                   MakeTemporary make = maketemporary, const Progress& progress = {});
// The same of a text already measured, so that what was found on the way is not looked for again.
void writetextfile(const std::string& path, const SavedText& text, MakeTemporary make = maketemporary,
                   const Progress& progress = {});

}  // namespace engine
