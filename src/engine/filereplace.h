#pragma once

#include <functional>
#include <string>

namespace engine {

// Makes a temporary file from a mkostemp template, returning its descriptor or -1 with errno set.
using MakeTemporary = int (*)(std::string& name);
int maketemporary(std::string& name);

// Writes a file's whole new content from its start, cuts the file there and syncs it; 0 or the error.
using WriteContent = std::function<int(int fd)>;

// Gives the file at `path` (through a symbolic link, the file it names) the content `write` writes,
// losing nothing on a failure or a kill. A file the user may not write is refused. The content goes
// to a hidden temporary beside the file, which takes the file's owner, group, mode and extended
// attributes and then replaces it. A file with other names, and one in a folder that takes no new
// file, is rewritten in place, its old bytes kept first in a hidden copy beside it (or, where none
// can be made, in memory) and written back if the new ones cannot be. A save that succeeds removes
// the temporaries that killed saves of the file left. Throws FileError.
void replacefile(const std::string& path, const WriteContent& write, MakeTemporary make);

}  // namespace engine
