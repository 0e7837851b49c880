#include "engine/utf8read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/fileerror.h"
#include "thai/utf8text.h"

namespace engine {

namespace {

// The file's bytes a buffer at a time, read on as the reader takes them; the buffer stays in
// the cache, so converting costs little more than reading.
class Pieces {
public:
    Pieces(int fd, std::string_view first, Tally& tally)
        : fd_(fd), tally_(tally), buffer_(std::make_unique_for_overwrite<char[]>(callBytes)) {
        std::memcpy(buffer_.get(), first.data(), first.size());
        to_ = first.size();
        offset_ = off_t(to_);
    }

    // The bytes not taken yet, and whether the file ends with them.
    std::string_view rest() const { return {buffer_.get() + from_, to_ - from_}; }
    bool ended() const { return ended_; }
    int failure() const { return failure_; }
    void taken(std::string_view left) { from_ = to_ - left.size(); }

    // Moves what is left to the front and reads on after it.
    void readOn() {
        std::memmove(buffer_.get(), buffer_.get() + from_, to_ - from_);
        to_ -= from_;
        from_ = 0;
        for (;;) {
            const ssize_t got = ::pread(fd_, buffer_.get() + to_, callBytes - to_, offset_);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failure_ = errno;
            if (got <= 0) {
                ended_ = true;
                return;
            }
            to_ += std::size_t(got);
            offset_ += got;
            tally_.tell(std::uint64_t(offset_));
            return;
        }
    }

private:
    const int fd_;
    Tally& tally_;
    const std::unique_ptr<char[]> buffer_;
    std::size_t from_ = 0, to_ = 0;
    off_t offset_;
    bool ended_ = false;
    int failure_ = 0;
};

// The length the text is expected to have, so that a long line is read into one string of about its
// length: the file's bytes but those that go on a character, as many as in its first bytes.
std::size_t expectedlength(std::string_view first, std::uint64_t size) {
    if (first.empty()) return 0;
    const auto goOn = std::count_if(first.begin(), first.end(), [](char c) { return (std::uint8_t(c) & 0xC0) == 0x80; });
    return std::size_t(double(size) * double(first.size() - std::size_t(goOn)) / double(first.size()));
}

}  // namespace

bool readutf8(int fd, const std::string& path, std::string_view first, std::uint64_t size, Tally& tally,
              LineList& lines, FileRead& found) {
    using State = thai::Utf8Reader::State;
    thai::Utf8Reader reader;
    Pieces pieces(fd, first, tally);
    // Gives the reader the file's bytes until it writes some or moves on from where it was.
    const auto feed = [&](char* out, std::size_t room) -> std::size_t {
        const State was = reader.state();
        while (reader.state() == was && !tally.stopped() && pieces.failure() == 0) {
            // A character is at most four bytes: with fewer, it may go on in what is not read yet.
            if (!pieces.ended() && pieces.rest().size() < 4) pieces.readOn();
            std::string_view in = pieces.rest();
            const std::size_t before = in.size();
            const std::size_t written = reader.take(in, room, pieces.ended(), out);
            pieces.taken(in);
            if (written > 0 && was == State::Reading) return written;  // what Checking writes counts for nothing
            if (in.size() == before && reader.state() == was) pieces.readOn();
        }
        return 0;
    };
    std::optional<std::size_t> unheldLine;
    {
        LineList converted;
        converted.load([&](char* out, std::size_t room) { return reader.state() == State::Reading ? feed(out, room) : 0; },
                       expectedlength(first, size));
        if (reader.state() == State::Ended && !tally.stopped()) {
            found.format.utf8 = reader.form();
            lines.swap(converted);
            return true;
        }
        if (reader.state() == State::Checking) unheldLine = std::size_t(converted.count()) + reader.atLineStart();
    }
    const auto scratch = std::make_unique_for_overwrite<char[]>(callBytes);
    while (reader.state() == State::Checking && !tally.stopped() && pieces.failure() == 0) feed(scratch.get(), callBytes);
    if (pieces.failure() != 0) throw FileError("Cannot read", path, pieces.failure());
    if (tally.stopped()) throw Cancelled();
    if (reader.state() == State::Unholdable) found.unholdable = thai::Unholdable{reader.unholdable(), *unheldLine};
    return false;
}

}  // namespace engine
