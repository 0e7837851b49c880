// Loading the whole text at once.
#include "engine/linelist.h"

#include <algorithm>
#include <utility>

#include "engine/linesplitter.h"
#include "engine/stringoverwrite.h"

namespace engine {

namespace {

using Read = std::function<std::size_t(char*, std::size_t)>;

// `bytes` in a string of capacity `capacity`, whose room after them is not touched yet. A
// string's own growth could double its capacity.
std::string withRoom(std::string_view bytes, std::size_t capacity) {
    std::string s;
    s.reserve(capacity);
    s.append(bytes);
    return s;
}

// Room left by a block's last read is given back when it is more than a little.
void fit(std::string& s) {
    if (s.capacity() - s.size() > s.size() / 16) s.shrink_to_fit();
}

// Builds the blocks of a text from its reader. Each block is read straight into the string that
// becomes its text, made for about `blockLines` lines at the length of the lines so far and no
// larger than the rest of the text is expected to be; lines that all end in CR LF stay where
// they were read, and only the bytes after the block's last line end move on to the next string.
// A line longer than its string grows the string, so the text is never held twice.
template <typename Block>
class BlockReader {
public:
    BlockReader(const Read& read, std::size_t expected, std::vector<Block>& blocks, int blockLines, int maxLines)
        : read_(read), left_(expected), blocks_(blocks), blockLines_(std::size_t(blockLines)),
          maxLines_(std::size_t(maxLines)) {}

    void run() {
        text_ = withRoom({}, room());
        for (;;) {
            fill();
            scan();
            if (!starts_.empty()) cut();
            else if (!ended_) grow();
            else return;
        }
    }

private:
    static constexpr std::size_t firstRoom = 32 << 10;  // before any line length is known
    static constexpr std::size_t maxRoom = 1 << 20;     // a block of long lines holds fewer

    // Room for the next block's bytes, including a read that finds the end and a CR LF added
    // after a last line without one.
    std::size_t room() const {
        std::size_t want = linesSeen_ ? bytesSeen_ * blockLines_ / linesSeen_ : firstRoom;
        want = std::clamp(want, blockLines_, maxRoom);
        return left_ > 0 ? std::min(want, left_ + 2) : want;
    }

    // Reads into the string's room until it is full or the text ends.
    void fill() {
        const std::size_t held = text_.size();
        resizeAndOverwrite(text_, text_.capacity(), [&](char* data, std::size_t size) {
            std::size_t filled = held;
            while (!ended_ && filled < size) {
                const std::size_t got = read_(data + filled, size - filled);
                if (got == 0) ended_ = true;
                filled += got;
                left_ -= std::min(left_, got);
            }
            return filled;
        });
    }

    // Records the lines that end in what has been read, from where the last scan stopped, up to
    // a block's limit; once the text has ended, bytes after the last line end are a line too.
    void scan() {
        while (starts_.size() < maxLines_) {
            const std::size_t end = findLineEnd(text_, scanFrom_);
            if (end < text_.size() && text_[end] == '\0') {
                text_.resize(end);  // the text ends at its first NUL
                ended_ = true;
            }
            std::size_t next = end + 1;
            if (end == text_.size()) {
                scanFrom_ = end;
                if (!ended_ || lineStart_ == end) return;
                next = end;
            } else if (text_[end] == '\r') {
                if (next == text_.size() && !ended_) {
                    scanFrom_ = end;  // an LF may come with the next read
                    return;
                }
                if (next < text_.size() && text_[next] == '\n') ++next;
            }
            starts_.push_back(std::uint32_t(lineStart_));
            ends_.push_back(std::uint32_t(end));
            converted_ += end - lineStart_ + 2;
            lineStart_ = scanFrom_ = next;
        }
    }

    // Makes a block of the recorded lines; the bytes read after them begin the next string.
    void cut() {
        const std::size_t used = lineStart_, rest = text_.size() - used;
        bytesSeen_ += used;
        linesSeen_ += starts_.size();
        std::string next = withRoom(std::string_view(text_).substr(used), rest + (ended_ ? 2 : room()));
        Block block;
        const bool lastOpen = ends_.back() == used;  // the text's last line, without a line end
        if (converted_ == used || (lastOpen && converted_ == used + 2)) {
            text_.resize(used);
            if (lastOpen) text_ += "\r\n";
            block.text = std::move(text_);
            block.starts.assign(starts_.begin(), starts_.end());
        } else {
            // A lone CR or LF: the lines are copied with CR LF after each.
            block.text.reserve(converted_);
            block.starts.reserve(starts_.size());
            for (std::size_t i = 0; i < starts_.size(); ++i) {
                block.starts.push_back(std::uint32_t(block.text.size()));
                block.text.append(text_, starts_[i], ends_[i] - starts_[i]);
                block.text += "\r\n";
            }
        }
        fit(block.text);
        blocks_.push_back(std::move(block));
        text_ = std::move(next);
        lineStart_ = scanFrom_ = 0;
        converted_ = 0;
        starts_.clear();
        ends_.clear();
    }

    // The string is full and no line ends in it: it doubles, or takes all the rest of the text
    // when that is expected within three times what it holds, so that the two strings alive
    // while it is copied hold at most four thirds of the text.
    void grow() {
        const std::size_t held = text_.size(), whole = held + left_ + 2;
        text_ = withRoom(text_, left_ > 0 && whole <= 3 * held ? whole : 2 * held);
    }

    const Read& read_;
    std::size_t left_;  // bytes the text is still expected to give; 0 when unknown or past it
    bool ended_ = false;
    std::vector<Block>& blocks_;
    const std::size_t blockLines_, maxLines_;
    std::size_t bytesSeen_ = 0, linesSeen_ = 0;  // in the blocks made

    std::string text_;  // the next block's text as read: whole lines, then the start of more
    std::size_t lineStart_ = 0, scanFrom_ = 0;
    std::vector<std::uint32_t> starts_, ends_;  // of the lines recorded in text_
    std::size_t converted_ = 0;                 // their bytes with CR LF after each
};

}  // namespace

void LineList::load(const std::function<std::size_t(char*, std::size_t)>& read, std::size_t expected) {
    blocks_.clear();
    BlockReader<Block>(read, expected, blocks_, maxBlockLines / 2, maxBlockLines).run();
    rebuildIndex();
    replaced();
}

void LineList::swap(LineList& other) {
    blocks_.swap(other.blocks_);
    lineTree_.swap(other.lineTree_);
    byteTree_.swap(other.byteTree_);
    std::swap(lineCount_, other.lineCount_);
    std::swap(totalBytes_, other.totalBytes_);
    replaced();
    other.replaced();
}

void LineList::append(LineList& other) {
    for (Block& block : other.blocks_) blocks_.push_back(std::move(block));
    other.blocks_.clear();
    rebuildIndex();
    other.rebuildIndex();
    replaced();
    other.replaced();
}

void LineList::setText(std::string_view text) {
    load(
        [&](char* out, std::size_t room) {
            const std::size_t n = std::min(room, text.size());
            std::copy_n(text.data(), n, out);
            text.remove_prefix(n);
            return n;
        },
        text.size());
}

}  // namespace engine
