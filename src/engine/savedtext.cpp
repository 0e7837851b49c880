#include "engine/savedtext.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "thai/textfilewriter.h"

namespace engine {

SavedText::SavedText(const LineList& lines, const TextFormat& format) : lines_(lines), format_(format) {
    if (!asheld()) return;
    lines.forEachBlock(0, [&](std::string_view block, std::int64_t) {
        blocks_.push_back({const_cast<char*>(block.data()), block.size()});
        return true;
    });
    // The last block ends with the last line's CR LF.
    if (!format.finalLineEnd && !blocks_.empty()) blocks_.back().iov_len -= 2;
}

bool SavedText::asheld() const {
    return format_.encoding == thai::Encoding::Tis620 && format_.lineEnd == thai::LineEnd::CrLf;
}

std::uint64_t SavedText::size() const {
    if (!asheld()) return measured().size;
    std::uint64_t size = 0;
    for (const iovec& block : blocks_) size += block.iov_len;
    return size;
}

std::optional<std::int64_t> SavedText::uncharactered() const {
    if (!format_.utf8()) return std::nullopt;
    return measured().uncharactered;
}

const SavedText::Measure& SavedText::measured() const {
    if (measured_) return *measured_;
    thai::TextFileWriter writer(format_);
    Measure found;
    lines_.forEachBlock(0, [&](std::string_view block, std::int64_t offset) {
        std::size_t at = std::string_view::npos;
        found.size += writer.measure(block, false, found.uncharactered ? nullptr : &at);
        if (at != std::string_view::npos) found.uncharactered = offset + std::int64_t(at);
        return true;
    });
    found.size += writer.measure({}, true);
    return measured_.emplace(found);
}

int SavedText::writeto(int fd, Tally& tally) const {
    off_t offset = 0;
    std::vector<iovec> pieces = blocks_;
    const int error = asheld() ? writeat(fd, pieces, offset, &tally) : writeconverted(fd, offset, tally);
    if (error != 0) return error;
    if (::ftruncate(fd, offset) != 0) return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int SavedText::writeconverted(int fd, off_t& offset, Tally& tally) const {
    thai::TextFileWriter writer(format_);
    // Each byte gives at most three; the buffer is reused, so that its memory stays in the cache.
    std::string buffer;
    buffer.reserve(3 * callBytes + 8);
    int error = 0;
    const auto flush = [&] {
        iovec piece{buffer.data(), buffer.size()};
        error = writeat(fd, {&piece, 1}, offset, &tally);
        buffer.clear();
    };
    lines_.forEachBlock(0, [&](std::string_view block, std::int64_t) {
        // A block of long lines is taken in parts, never cut between a CR and its LF.
        while (!block.empty() && error == 0) {
            std::size_t n = std::min(block.size(), callBytes);
            if (n < block.size() && block[n - 1] == '\r') ++n;
            writer.put(block.substr(0, n), false, buffer);
            block.remove_prefix(n);
            if (buffer.size() >= callBytes) flush();
        }
        return error == 0;
    });
    if (error != 0) return error;
    writer.put({}, true, buffer);
    flush();
    return error;
}

}  // namespace engine
