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
    // The line ends stay those the text came with.
    if (on != textformat_.utf8()) textformat_.encoding = on ? thai::Encoding::Utf8 : thai::Encoding::Tis620;
}

bool tm::modified() const { return stored_ || !history_.atSaved() || textformat_ != savedformat_; }

void tm::marksaved() {
    history_.markSaved();
    savedformat_ = textformat_;
    stored_ = false;
}

std::optional<std::pair<int, std::uint8_t>> tm::uncharactered(const SavedText& text) const {
    const std::optional<std::int64_t> at = text.uncharactered();
    if (!at) return std::nullopt;
    const int line = lines.lineAt(*at);
    return std::pair(line, std::uint8_t(lines[line][std::size_t(*at - lines.lineStart(line))]));
}

void tm::savefile(const std::string& path, const Progress& progress) { savefile(path, tosave(), progress); }

void tm::savefile(const std::string& path, const SavedText& text, const Progress& progress) {
    writetextfile(path, text, maketemporary, progress);
    marksaved();
    typingopen_ = false;  // what is typed next is not the saved text
}

}  // namespace engine
