// Loading and saving the document.
#include "engine/fileerror.h"
#include "engine/textfile.h"
#include "engine/tm.h"

namespace engine {

std::optional<thai::Unholdable> tm::loadfile(const std::string& path) {
    newtext();
    FileRead found;
    try {
        found = readtextfile(path, lines);
    } catch (const FileError&) {
        newtext();  // nothing half-read stays
        throw;
    }
    if (lines.count() == 0) lines.add("");
    textformat_ = found.format;
    modified = false;
    return found.unholdable;
}

void tm::setutf8(bool on) {
    if (on == textformat_.utf8.has_value()) return;
    textformat_.utf8.reset();
    if (on) textformat_.utf8 = thai::Utf8Form{false, thai::LineEnd::CrLf, true};
    modified = true;
}

void tm::savefile(const std::string& path) {
    writetextfile(path, lines, textformat_);
    modified = false;
    history_.markSaved();
    typingopen_ = false;  // what is typed next is not the saved text
}

}  // namespace engine
