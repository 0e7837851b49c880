#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/textedit.h"

namespace engine {

// The document: an ordered list of byte strings without CR or LF. Lines are kept in blocks that
// hold their text as it stands in the whole text (each line followed by CR LF), with running
// counts over the blocks, so that finding a line, its offset in the whole text and the line at
// an offset cost the same in a one-line and in a million-line document.
class LineList {
public:
    LineList() = default;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    int count() const { return lineCount_; }
    // An index at or past the end reads as an empty line.
    std::string_view operator[](int index) const;

    // Each of these is one change and notifies, whether or not the text differs.
    void set(int index, std::string_view line);
    void insert(int index, std::string_view line);
    void add(std::string_view line) { insert(count(), line); }
    void erase(int index);
    void clear();
    // Replaces `removeCount` lines from `index` on by `replacement`, as one change.
    void splice(int index, int removeCount, const std::vector<std::string>& replacement);
    // The whole text replaced at once: a line ends at CR LF, a lone CR or a lone LF; a final line
    // end starts no further line; the text ends at its first NUL; nothing at all gives no lines.
    void setText(std::string_view text);
    // The same, the text read in pieces: `read` fills the buffer and returns the bytes it gave,
    // 0 at the end. `expected`, the text's length when known, only sizes the storage.
    void load(const std::function<std::size_t(char*, std::size_t)>& read, std::size_t expected = 0);
    // Exchanges the texts of the two lists, as one change of each that notifies as a load does;
    // each keeps its own onChange and onEdit. A text read into a list of its own takes the
    // document's place this way only once it is whole.
    void swap(LineList& other);
    // Takes the lines of `other`, a text read apart, after its own last line, as one change of
    // each; the text's last line ends with a line end. `other` is left empty.
    void append(LineList& other);
    // Replaces `length` bytes of the whole text at `start` by `insert` and cuts the result into
    // lines again, as one change; only the lines it touches are rebuilt, and where both ends lie
    // on line bytes of one block only the bytes it touches. Offsets are clamped.
    void replaceRange(std::int64_t start, std::int64_t length, std::string_view insert);
    // Replaces `removeCount` bytes of line `index` from its 0-based byte `pos` by `bytes` where
    // the line stands, as one change that notifies like set; offsets are clamped to the line.
    // Bytes holding a CR or LF go through replaceRange instead. Its record holds only the bytes
    // removed and inserted, so its cost follows the edit, not the line.
    void replaceInLine(int index, std::size_t pos, std::size_t removeCount, std::string_view bytes);

    // Every line followed by CR LF.
    std::string text() const;
    // `length` bytes of the whole text from `start`, clamped to the text.
    std::string slice(std::int64_t start, std::int64_t length) const;
    std::int64_t textLength() const { return totalBytes_; }
    // Offset of line `index` in the whole text; the text's length for index = count().
    std::int64_t lineStart(int index) const;
    // The line in which whole-text offset `offset` lies (its CR LF included); count() at or past the end.
    int lineAt(std::int64_t offset) const;
    // Calls `visit(blockText, offsetOfBlock)` for the blocks from the one holding line `fromLine` on;
    // stops when it returns false. Block texts hold whole lines with their CR LF.
    void forEachBlock(int fromLine, const std::function<bool(std::string_view, std::int64_t)>& visit) const;

    std::function<void()> onChange;
    // Told of every change of the text, after it and before onChange: what changed and where.
    std::function<void(const TextEdit&)> onEdit;

private:
    static constexpr int maxBlockLines = 1024;  // a block is split past this
    static constexpr int minBlockLines = 256;   // and merged with a neighbour below it

    struct Block {
        std::string text;                  // the lines, each followed by CR LF
        std::vector<std::uint32_t> starts;  // start of each line in text
        int lines() const { return int(starts.size()); }
        std::size_t lineLength(int k) const {
            const std::size_t end = k + 1 < lines() ? starts[std::size_t(k) + 1] : text.size();
            return end - starts[std::size_t(k)] - 2;
        }
    };

    // Block and line within it; index must be < count().
    std::pair<std::size_t, int> locate(int index) const;
    void insertInto(std::size_t block, int k, std::string_view line);
    void eraseFrom(std::size_t block, int k);
    void rebalance(std::size_t block);
    // Blocks [first, last) replaced by blocks holding `lines`.
    template <typename Lines>
    void replaceBlocks(std::size_t first, std::size_t last, const Lines& lines);
    // Replaces `length` bytes at whole-text offset `start` by `insert` inside block `block`, in
    // place, and reports it; no notification. Both ends lie on line bytes or at a line's CR, and
    // `insert` ends its lines with CR LF and holds no other CR or LF.
    void replaceInBlock(std::size_t block, std::int64_t start, std::int64_t length, std::string_view insert);
    // The body of splice: no record, no notification.
    void replaceLines(int index, int removeCount, const std::vector<std::string>& replacement);
    void rebuildIndex();
    std::int64_t bytesBefore(std::size_t block) const;
    void addToIndex(std::size_t block, int lines, std::int64_t bytes);
    void changed() const {
        if (onChange) onChange();
    }
    // The record of a change from `before` to `after` at `offset`, both as they stand in the
    // whole text; only taken when someone listens.
    bool recording() const { return onEdit && quiet_ == 0; }
    void deliver(TextEdit&& edit);
    void reportWhole();
    // The whole-text bytes of lines [index, index + count).
    std::string linesText(int index, int count) const;

    std::vector<Block> blocks_;
    std::vector<int> lineTree_;            // Fenwick tree of line counts per block
    std::vector<std::int64_t> byteTree_;  // Fenwick tree of text bytes per block
    int lineCount_ = 0;
    std::int64_t totalBytes_ = 0;
    int quiet_ = 0;  // inside an operation that reports as one
};

}  // namespace engine
