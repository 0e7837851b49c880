#include "engine/utf8read.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/fileerror.h"
#include "thai/utf8text.h"

namespace engine {

namespace {

// A file from this size on is read in two parts at once, the second on a thread of its own: the
// system's copying of three bytes a letter and their converting take half the time.
constexpr std::uint64_t twoPartsFrom = 4 << 20;

// The bytes [from, end) of a file a buffer at a time, read on as the reader takes them; the
// buffer stays in the cache, so converting costs little more than reading. `told` hears how far
// the reading has come.
class Pieces {
public:
    Pieces(int fd, std::string_view first, off_t from, off_t end, const std::function<void(off_t)>& told)
        : fd_(fd), end_(end), told_(told), buffer_(std::make_unique_for_overwrite<char[]>(callBytes)) {
        std::copy(first.begin(), first.end(), buffer_.get());
        to_ = first.size();
        offset_ = from + off_t(to_);
    }

    // The bytes not taken yet, and whether the part ends with them.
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
            const off_t left = end_ - offset_;  // none left when the file has grown past the part's end
            const std::size_t want = left <= 0 ? 0 : std::size_t(std::min(off_t(callBytes - to_), left));
            const ssize_t got = want == 0 ? 0 : ::pread(fd_, buffer_.get() + to_, want, offset_);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failure_ = errno;
            if (got <= 0) {
                ended_ = true;
                return;
            }
            to_ += std::size_t(got);
            offset_ += got;
            told_(offset_);
            return;
        }
    }

private:
    const int fd_;
    const off_t end_;
    const std::function<void(off_t)>& told_;
    const std::unique_ptr<char[]> buffer_;
    std::size_t from_ = 0, to_ = 0;
    off_t offset_;
    bool ended_ = false;
    int failure_ = 0;
};

// A part of the file as the reader found it: its lines while they may be the text's, how many
// there were before a character without a byte, and whether it was taken to its end.
struct Part {
    explicit Part(bool fileStart) : reader(fileStart) {}
    thai::Utf8Reader reader;
    LineList lines;
    std::size_t unheldLine = 0;  // 1-based, within the part
    bool whole = false;          // neither a NUL nor a byte that breaks UTF-8 ended it early
    int failure = 0;
};

// The share of a file's bytes that its text keeps, as in its first bytes: all but those that go
// on a character. It sizes each part's strings, so that a long line is read into one string of
// about its length.
double keptshare(std::string_view first) {
    if (first.empty()) return 0;
    const auto goOn = std::count_if(first.begin(), first.end(), [](char c) { return (std::uint8_t(c) & 0xC0) == 0x80; });
    return double(first.size() - std::size_t(goOn)) / double(first.size());
}

// Reads [from, end) of a file, whose first bytes are `first` and whose text is expected to be
// `expected` bytes long, into `part`, until the reader has made up its mind or `stopped` says so.
void readpart(int fd, std::string_view first, off_t from, off_t end, std::size_t expected, Part& part,
              const std::function<bool()>& stopped, const std::function<void(off_t)>& told) {
    using State = thai::Utf8Reader::State;
    thai::Utf8Reader& reader = part.reader;
    Pieces pieces(fd, first, from, end, told);
    // Gives the reader the bytes until it writes some or moves on from where it was.
    const auto feed = [&](char* out, std::size_t room) -> std::size_t {
        const State was = reader.state();
        while (reader.state() == was && !stopped() && pieces.failure() == 0) {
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
    part.lines.load([&](char* out, std::size_t room) { return reader.state() == State::Reading ? feed(out, room) : 0; },
                    expected);
    if (reader.state() == State::Checking) {
        part.unheldLine = std::size_t(part.lines.count()) + reader.atLineStart();
        LineList().swap(part.lines);
        const auto scratch = std::make_unique_for_overwrite<char[]>(callBytes);
        while (reader.state() == State::Checking && !stopped() && pieces.failure() == 0) feed(scratch.get(), callBytes);
    }
    part.failure = pieces.failure();
    part.whole = pieces.ended() && pieces.rest().empty() && reader.state() != State::NotUtf8;
}

// Where the second part begins: at the line after the middle of the file, or none.
std::optional<off_t> secondpart(int fd, std::uint64_t size) {
    if (size < twoPartsFrom) return std::nullopt;
    const off_t middle = off_t(size / 2);
    char bytes[1 << 12];
    const ssize_t got = ::pread(fd, bytes, sizeof bytes, middle);
    const void* lf = got > 0 ? std::memchr(bytes, '\n', std::size_t(got)) : nullptr;
    if (!lf) return std::nullopt;
    const off_t start = middle + off_t(static_cast<const char*>(lf) - bytes) + 1;
    return start < off_t(size) ? std::optional(start) : std::nullopt;
}

}  // namespace

bool readutf8(int fd, const std::string& path, std::string_view first, std::uint64_t size, Tally& tally,
              LineList& lines, FileRead& found) {
    using State = thai::Utf8Reader::State;
    // The second part is read to the file's end, wherever that is by then, as is a file in one
    // part: the size said is not always the size read (a file of /proc says 0).
    constexpr off_t fileEnd = std::numeric_limits<off_t>::max();
    std::optional<off_t> second = secondpart(fd, size);
    off_t middle = second.value_or(fileEnd);
    Part head(true), tail(false);
    std::atomic<bool> stop = false;
    std::atomic<off_t> tailRead = 0;
    const std::function<bool()> tailStopped = [&] { return stop.load(); };
    const std::function<void(off_t)> tailTold = [&](off_t offset) { tailRead = offset - middle; };
    std::future<void> reading;
    const double kept = keptshare(first);
    if (second) {
        const auto expected = std::size_t(kept * double(size - std::uint64_t(middle)));
        try {
            reading = std::async(std::launch::async,
                                 [&, expected] { readpart(fd, {}, middle, fileEnd, expected, tail, tailStopped, tailTold); });
        } catch (const std::system_error&) {
            second.reset();  // no thread to be had: one part
            middle = fileEnd;
        }
    }
    // The second part is stopped and waited for on every way out.
    const struct Join {
        std::atomic<bool>& stop;
        std::future<void>& reading;
        ~Join() {
            stop = true;
            if (reading.valid()) reading.wait();
        }
    } join{stop, reading};

    const std::function<bool()> headStopped = [&] { return tally.stopped(); };
    const std::function<void(off_t)> headTold = [&](off_t offset) { tally.tell(std::uint64_t(offset + tailRead)); };
    readpart(fd, first, 0, middle, std::size_t(kept * double(second ? std::uint64_t(middle) : size)), head, headStopped,
             headTold);
    if (head.failure != 0) throw FileError("Cannot read", path, head.failure);
    if (tally.stopped()) throw Cancelled();
    std::size_t unheldLine = head.unheldLine;
    // A text that ends before the middle is read whole; otherwise the second part goes on from it.
    if (second && head.whole) {
        reading.get();
        if (tail.failure != 0) throw FileError("Cannot read", path, tail.failure);
        tally.tell(size);
        if (tally.stopped()) throw Cancelled();
        if (head.reader.state() == State::Ended) unheldLine = std::size_t(head.lines.count()) + tail.unheldLine;
        head.reader.follow(tail.reader);
    }
    const thai::Utf8Reader& reader = head.reader;
    if (reader.state() == State::Unholdable) found.unholdable = thai::Unholdable{reader.unholdable(), unheldLine};
    if (reader.state() != State::Ended) return false;
    found.format = *reader.form();
    if (second && head.whole) head.lines.append(tail.lines);
    lines.swap(head.lines);
    return true;
}

}  // namespace engine
