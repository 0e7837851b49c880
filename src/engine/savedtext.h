#pragma once

#include <sys/uio.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fileio.h"
#include "engine/linelist.h"
#include "engine/textformat.h"

namespace engine {

// How a text is saved in a format: TIS-620 with CR LF straight from its blocks, any other
// format converted a block at a time into one buffer used again.
class SavedText {
public:
    SavedText(const LineList& lines, const TextFormat& format);

    // The bytes it writes.
    std::uint64_t size() const;
    // In UTF-8: the offset in the text of its first byte without a character, which it writes as
    // U+FFFD. Found in the same pass over the text as the size, which is kept for the save: the
    // text must not change before it is written.
    std::optional<std::int64_t> uncharactered() const;
    // Writes the whole text from the start of the file and cuts the file there; 0 or the error.
    int writeto(int fd, Tally& tally) const;

private:
    // Whether the file's bytes are the blocks' own, but perhaps for the final CR LF.
    bool asheld() const;
    int writeconverted(int fd, off_t& offset, Tally& tally) const;
    // Converts the pieces in order, starting in `first`; each buffer of about callBytes or more,
    // and the last, is passed on as it is full, for the buffer to go on in, or none to stop.
    using Pass = std::function<std::string*(std::string& full, bool last)>;
    void convert(const std::vector<std::string_view>& pieces, std::string& first, const Pass& pass) const;
    // The converted size and the first byte without a character, once.
    struct Measure {
        std::uint64_t size = 0;
        std::optional<std::int64_t> uncharactered;
    };
    const Measure& measured() const;

    const LineList& lines_;
    const TextFormat format_;
    std::vector<iovec> blocks_;
    mutable std::optional<Measure> measured_;
};

}  // namespace engine
