#include "engine/savedtext.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <span>
#include <system_error>
#include <string>
#include <string_view>

#include "engine/bufferrelay.h"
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
    struct Block {
        std::string_view bytes;
        std::int64_t offset;
    };
    std::vector<Block> blocks;
    lines_.forEachBlock(0, [&](std::string_view block, std::int64_t offset) {
        blocks.push_back({block, offset});
        return true;
    });
    const auto measure = [](thai::TextFileWriter writer, std::span<const Block> part, bool last) {
        Measure found;
        for (const Block& block : part) {
            std::size_t at = std::string_view::npos;
            found.size += writer.measure(block.bytes, false, found.uncharactered ? nullptr : &at);
            if (at != std::string_view::npos) found.uncharactered = block.offset + std::int64_t(at);
        }
        if (last) found.size += writer.measure({}, true);
        return found;
    };
    // A long text is measured in two halves at once, the second on a thread of its own; every
    // block ends with a line end, where a writer may go on.
    const std::size_t middle = lines_.textLength() > std::int64_t(4 * callBytes) ? blocks.size() / 2 : 0;
    std::future<Measure> second;
    if (middle > 0 && blocks[middle - 1].bytes.ends_with("\r\n")) {
        try {
            second = std::async(std::launch::async, measure, thai::TextFileWriter::after(format_),
                                std::span(blocks).subspan(middle), true);
        } catch (const std::system_error&) {
            // No thread to be had: measured here whole.
        }
    }
    if (!second.valid()) return measured_.emplace(measure(thai::TextFileWriter(format_), blocks, true));
    Measure found = measure(thai::TextFileWriter(format_), std::span(blocks).first(middle), false);
    const Measure rest = second.get();
    found.size += rest.size;
    if (!found.uncharactered) found.uncharactered = rest.uncharactered;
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
    // A block of long lines is taken in parts, never cut between a CR and its LF.
    std::vector<std::string_view> pieces;
    lines_.forEachBlock(0, [&](std::string_view block, std::int64_t) {
        while (!block.empty()) {
            std::size_t n = std::min(block.size(), callBytes);
            if (n < block.size() && block[n - 1] == '\r') ++n;
            pieces.push_back(block.substr(0, n));
            block.remove_prefix(n);
        }
        return true;
    });
    // Each byte gives at most three; a buffer is reused, so that its memory stays in the cache.
    BufferRelay relay(4 * callBytes + 128);
    const auto write = [&](std::string& bytes) {
        iovec piece{bytes.data(), bytes.size()};
        return writeat(fd, {&piece, 1}, offset, &tally);
    };
    // A long text is converted on a thread of its own while the file takes what it converted.
    std::future<void> converting;
    if (lines_.textLength() > std::int64_t(4 * callBytes)) {
        try {
            converting = std::async(std::launch::async, [&] {
                try {
                    convert(pieces, relay.first(), [&](std::string& full, bool last) { return relay.pass(full, last); });
                } catch (...) {
                    relay.fail();
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had: converted here.
        }
    }
    if (!converting.valid()) {
        int error = 0;
        convert(pieces, relay.first(), [&](std::string& full, bool) {
            error = write(full);
            full.clear();
            return error == 0 ? &full : nullptr;
        });
        return error;
    }
    int error = 0;
    for (;;) {
        std::string* full = relay.next();
        if (!full) {
            error = ENOMEM;
            break;
        }
        error = write(*full);
        if (error != 0 || relay.atLast()) break;
        relay.giveBack(false);
    }
    if (error != 0) relay.giveBack(true);
    converting.wait();
    return error;
}

void SavedText::convert(const std::vector<std::string_view>& pieces, std::string& first, const Pass& pass) const {
    thai::TextFileWriter writer(format_);
    std::string* buffer = &first;
    for (const std::string_view piece : pieces) {
        writer.put(piece, false, *buffer);
        if (buffer->size() >= callBytes && !(buffer = pass(*buffer, false))) return;
    }
    writer.put({}, true, *buffer);
    pass(*buffer, true);
}

}  // namespace engine
