#pragma once

#include <sys/uio.h>

#include <cstdint>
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
    // Writes the whole text from the start of the file and cuts the file there; 0 or the error.
    int writeto(int fd, Tally& tally) const;

private:
    // Whether the file's bytes are the blocks' own, but perhaps for the final CR LF.
    bool asheld() const;
    int writeconverted(int fd, off_t& offset, Tally& tally) const;

    const LineList& lines_;
    const TextFormat format_;
    std::vector<iovec> blocks_;
};

}  // namespace engine
