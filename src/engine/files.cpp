// Loading and saving the document.
#include "engine/fileerror.h"
#include "engine/textfile.h"
#include "engine/tm.h"

namespace engine {

std::optional<thai::Unholdable> tm::loadfile(const std::string& path, const Progress& progress) {
    LineList loaded;
    FileRead found;
    try {
        found = readtextfile(path, loaded, progress);
    } catch (const FileError&) {
        newtext();  // a file that cannot be read leaves an empty text
        throw;
    }
    if (loaded.count() == 0) loaded.add("");
    lines.swap(loaded);  // one change: the line index, the undo steps and the scroll range follow
    textformat_ = found.format;
    resetview();
    return found.unholdable;
}

void tm::setutf8(bool on) {
    if (on == textformat_.utf8.has_value()) return;
    textformat_.utf8.reset();
    if (on) textformat_.utf8 = thai::Utf8Form{false, thai::LineEnd::CrLf, true};
    modified = true;
}

void tm::savefile(const std::string& path, const Progress& progress) {
    writetextfile(path, lines, textformat_, maketemporary, progress);
    modified = false;
    history_.markSaved();
    typingopen_ = false;  // what is typed next is not the saved text
}

}  // namespace engine
