#include "engine/utf8write.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "thai/utf8filewriter.h"

namespace engine {

int writeutf8(int fd, const LineList& lines, const thai::Utf8Form& form, off_t& offset, Tally& tally) {
    thai::Utf8FileWriter writer(form);
    // Each byte gives at most three; the buffer is reused, so that its memory stays in the cache.
    std::string buffer;
    buffer.reserve(3 * callBytes + 8);
    int error = 0;
    const auto flush = [&] {
        iovec piece{buffer.data(), buffer.size()};
        error = writeat(fd, {&piece, 1}, offset, &tally);
        buffer.clear();
    };
    lines.forEachBlock(0, [&](std::string_view block, std::int64_t) {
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

std::uint64_t utf8size(const LineList& lines, const thai::Utf8Form& form) {
    thai::Utf8FileWriter writer(form);
    std::uint64_t size = 0;
    lines.forEachBlock(0, [&](std::string_view block, std::int64_t) {
        size += writer.measure(block, false);
        return true;
    });
    return size + writer.measure({}, true);
}

}  // namespace engine
