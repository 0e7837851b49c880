// Loading and saving the document.
#include "engine/fileerror.h"
#include "engine/textfile.h"
#include "engine/tm.h"

namespace engine {

void tm::loadfile(const std::string& path) {
    newtext();
    try {
        readtextfile(path, lines);
    } catch (const FileError&) {
        newtext();  // nothing half-read stays
        throw;
    }
    if (lines.count() == 0) lines.add("");
    modified = false;
}

void tm::savefile(const std::string& path) {
    writetextfile(path, lines);
    modified = false;
    history_.markSaved();
    typingopen_ = false;  // what is typed next is not the saved text
}

}  // namespace engine
