#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

    // One who follows the changes of the text. `edited` is told of each edit as it is made: what
    // changed and where. `ended` is told once when the outermost transaction in which the text was
    // stored ends; `bare` says that a store among them left the bytes as they were and so came
    // with no edit. `kept`, once all were told, is given the record to keep, so that a watcher
    // that holds on to it (the undo history) need not copy a large one; the first watcher that
    // has it gets it. Any may be left empty.
    struct Watcher {
        std::function<void(const TextEdit&)> edited = {};
        std::function<void(bool bare)> ended = {};
        std::function<void(TextEdit&&)> kept = {};
    };
    // Watchers are told in the order they came. A list keeps its own through swap and append.
    void watch(Watcher watcher) { watchers_.push_back(std::move(watcher)); }

    // An edit transaction: the stores made while one is open end as one. They nest; every
    // function below that stores opens its own.
    void begin() { ++depth_; }
    void end();
    // One open for as long as it lives.
    class Transaction {
    public:
        explicit Transaction(LineList& list) : list_(list) { list_.begin(); }
        ~Transaction() { list_.end(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        LineList& list_;
    };

    // The primitives, each one store that reports one edit: a byte range of the whole text
    // replaced, lines replaced, and the whole text replaced.

    // Replaces `length` bytes of the whole text at `start` by `insert` and cuts the result into
    // lines again; only the lines it touches are rebuilt, and where both ends lie on line bytes of
    // one block only the bytes it touches. Offsets are clamped.
    void replaceRange(std::int64_t start, std::int64_t length, std::string_view insert);
    // Replaces `removeCount` lines from `index` on by `replacement`, whose lines hold no CR, LF
    // or NUL.
    void splice(int index, int removeCount, const std::vector<std::string>& replacement);
    // The whole text read in pieces: `read` fills the buffer and returns the bytes it gave, 0 at
    // the end. A line ends at CR LF, a lone CR or a lone LF; a final line end starts no further
    // line; the text ends at its first NUL; nothing at all gives no lines. `expected`, the text's
    // length when known, only sizes the storage.
    void load(const std::function<std::size_t(char*, std::size_t)>& read, std::size_t expected = 0);

    // The rest are made of those. Each is one store, whether or not the text differs.
    void set(int index, std::string_view line);
    void insert(int index, std::string_view line);
    void add(std::string_view line) { insert(count(), line); }
    void erase(int index);
    // No store when the list is empty.
    void clear();
    void setText(std::string_view text);
    // Exchanges the texts of the two lists, as one whole-text store of each. A text read into a
    // list of its own takes the document's place this way only once it is whole.
    void swap(LineList& other);
    // Takes the lines of `other`, a text read apart, after its own last line, as one whole-text
    // store of each; the text's last line ends with a line end. `other` is left empty.
    void append(LineList& other);
    // Replaces `removeCount` bytes of line `index` from its 0-based byte `pos` by `bytes` where
    // the line stands; offsets are clamped to the line. Bytes holding a CR or LF go through
    // replaceRange. Its record holds only the bytes removed and inserted, so its cost follows the
    // edit, not the line.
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
    // Calls `visit(blockText, lineStarts)` for every block in order, with where each of its lines
    // starts in its text, so that the lengths of lines are known without reading their bytes.
    void forEachBlockLines(const std::function<void(std::string_view, std::span<const std::uint32_t>)>& visit) const;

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
    // The steps the primitives are made of; they neither record nor report.
    void storeAt(int index, std::string_view line);
    void insertAt(int index, std::string_view line);
    void eraseAt(int index);
    void insertInto(std::size_t block, int k, std::string_view line);
    void eraseFrom(std::size_t block, int k);
    void rebalance(std::size_t block);
    // Blocks [first, last) replaced by blocks holding `lines`.
    template <typename Lines>
    void replaceBlocks(std::size_t first, std::size_t last, const Lines& lines);
    // Replaces `length` bytes at whole-text offset `start` by `insert` inside block `block`, in
    // place, and reports it. Both ends lie on line bytes or at a line's CR, and `insert` ends its
    // lines with CR LF and holds no other CR or LF.
    void replaceInBlock(std::size_t block, std::int64_t start, std::int64_t length, std::string_view insert);
    // The same for bytes [from, to) of block `block`'s text, unreported; a CR LF that ends the
    // block begins no line. Returns how many lines the block gained.
    int spliceBlock(std::size_t block, std::size_t from, std::size_t to, std::string_view insert);
    // Both ends lie on line bytes, of lines `first` and `last` in different blocks, and `insert`
    // holds as many line ends as the range: each block keeps its lines and is edited in place.
    void replaceAcross(int first, int last, std::int64_t start, std::int64_t length, std::string_view insert);
    // The body of splice.
    void replaceLines(int index, int removeCount, const std::vector<std::string>& replacement);
    void rebuildIndex();
    std::int64_t bytesBefore(std::size_t block) const;
    void addToIndex(std::size_t block, int lines, std::int64_t bytes);
    // Records are only taken when someone watches.
    bool recording() const { return !watchers_.empty(); }
    // Ends a store: tells the watchers of its record, or notes a store that changed nothing.
    void deliver(TextEdit&& edit);
    // A store that changed nothing.
    void touch();
    // The whole text was replaced.
    void replaced();
    // The whole-text bytes of lines [index, index + count).
    std::string linesText(int index, int count) const;

    // What debug builds check at the primitives: the index agrees with block `block`'s counts and
    // the totals; the block's lines start in order and each ends in CR LF; its lines that hold
    // bytes [from, to] of its text hold no CR, LF or NUL; and all blocks are so, without a look
    // at the bytes of their lines.
    bool indexAgrees(std::size_t block) const;
    bool blockAgrees(std::size_t block) const;
    bool linesClean(std::size_t block, std::size_t from, std::size_t to) const;
    bool wholeAgrees() const;

    std::vector<Block> blocks_;
    std::vector<int> lineTree_;            // Fenwick tree of line counts per block
    std::vector<std::int64_t> byteTree_;  // Fenwick tree of text bytes per block
    int lineCount_ = 0;
    std::int64_t totalBytes_ = 0;
    std::vector<Watcher> watchers_;
    int depth_ = 0;       // transactions open
    int stores_ = 0;      // stores made in them
    bool bare_ = false;   // one of which changed nothing
};

}  // namespace engine
