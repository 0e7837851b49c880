/*
 * Stores a text as blocks of whole lines, each line ending in CR LF, with two Fenwick trees over
 * the blocks that turn a line number or a byte offset into a block in logarithmic time. Edits go
 * down either as whole lines, through splice, or as bytes, through replaceRange and replaceInLine.
 * Each path opens a transaction, takes the old bytes if a record is wanted, changes blocks and
 * index together, and then delivers the edit to the watchers. Block text, line starts, trees and
 * totals must agree again before anything is looked up.
 */
#include "engine/linelist.h"

#include "engine/assertion.h"
#include "engine/linesplitter.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Fenwick descent: how many leading blocks add up to at most `rest` in `tree`, and what is left.
template <typename T>
std::pair<std::size_t, T> descend(const std::vector<T>& tree, T rest) {
    std::size_t pos = 0, step = 1;
    while (step * 2 <= tree.size()) step *= 2;
    for (; step > 0; step /= 2) {
        // Because equality also moves on, a line that starts a block is found in that block and
        // not at the end of the one before. A `rest` equal to the whole sum gives the block count,
        // which is no valid block, so callers rule that out first.
        if (pos + step <= tree.size() && tree[pos + step - 1] <= rest) {
            pos += step;
            rest -= tree[pos - 1];
        }
    }
    return {pos, rest};
}

// The sum over the first `n` blocks.
template <typename T>
T prefix(const std::vector<T>& tree, std::size_t n) {
    T sum = 0;
    // `i & (~i + 1)` is the lowest set bit of i. For n = 6 this adds the entry for blocks 4 and 5,
    // then the one for blocks 0 to 3.
    for (std::size_t i = n; i > 0; i -= i & (~i + 1)) sum += tree[i - 1];
    return sum;
}

// The change from `before` to `after` at `offset`, without the bytes both share at either end.
TextEdit difference(std::int64_t offset, std::string before, std::string_view after) {
    const auto shared = std::min(before.size(), after.size());
    const auto head = std::size_t(std::mismatch(before.begin(), before.begin() + std::ptrdiff_t(shared), after.begin()).first - before.begin());
    // The tail may only use what the head left, or the two would overlap in repeated text: "aa" to
    // "aaa" has head 2 and tail 0, which gives one "a" inserted at offset + 2.
    std::size_t tail = 0;
    while (tail < shared - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    TextEdit edit;
    edit.offset = offset + std::int64_t(head);
    edit.inserted = after.substr(head, after.size() - head - tail);
    before.resize(before.size() - tail);
    before.erase(0, head);
    edit.removed = std::move(before);
    return edit;
}

// `s` with each of its line ends (CR LF, a lone CR, a lone LF) written as CR LF.
std::string withCrLf(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 16);
    for (std::size_t i = 0;;) {
        const std::size_t end = s.find_first_of("\r\n", i);
        out.append(s.substr(i, end - i));
        if (end == std::string_view::npos) return out;
        out += "\r\n";
        // A CR LF pair is stepped over as one line end; taking its bytes singly would turn each
        // break into two.
        i = end + (s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n' ? 2 : 1);
    }
}

// Whether every line end of `s`, which holds no NUL, is CR LF.
bool crlfOnly(std::string_view s) {
    // Steps by two past each pair, so the LF of a good pair is not met again as a lone one.
    for (std::size_t i = findLineEnd(s, 0); i < s.size(); i = findLineEnd(s, i + 2))
        if (s[i] != '\r' || i + 1 == s.size() || s[i + 1] != '\n') return false;
    return true;
}

// The byte after the next CR LF of `s` at or after `from`.
std::size_t afterLineEnd(std::string_view s, std::size_t from) { return findLineEnd(s, from) + 2; }

// A line's bytes hold no line end and no NUL.
bool clean(std::string_view line) { return findLineEnd(line, 0) == line.size(); }

}  // namespace

// Needs 0 <= index < lineCount_; the result is the block and the line's number within it.
std::pair<std::size_t, int> LineList::locate(int index) const { return descend(lineTree_, index); }

// Adjusts the totals and the tree entries that cover `block` after a change inside it; both
// amounts may be negative. It works only while the number of blocks is unchanged, otherwise
// rebuildIndex is needed.
void LineList::addToIndex(std::size_t block, int lines, std::int64_t bytes) {
    lineCount_ += lines;
    totalBytes_ += bytes;
    for (std::size_t i = block + 1; i <= blocks_.size(); i += i & (~i + 1)) {
        lineTree_[i - 1] += lines;
        byteTree_[i - 1] += bytes;
    }
}

std::int64_t LineList::bytesBefore(std::size_t block) const { return prefix(byteTree_, block); }

// Builds both trees in one pass over the blocks: when entry i is reached, its children have
// already added their sums to it, so it is complete and can be passed on to its parent. That is
// why the loop adds to the entries and does not assign them.
void LineList::rebuildIndex() {
    const std::size_t n = blocks_.size();
    lineTree_.assign(n, 0);
    byteTree_.assign(n, 0);
    lineCount_ = 0;
    totalBytes_ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        lineTree_[i] += blocks_[i].lines();
        byteTree_[i] += std::int64_t(blocks_[i].text.size());
        lineCount_ += blocks_[i].lines();
        totalBytes_ += std::int64_t(blocks_[i].text.size());
        const std::size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (parent <= n) {
            lineTree_[parent - 1] += lineTree_[i];
            byteTree_[parent - 1] += byteTree_[i];
        }
    }
}

// An index outside the text gives an empty view. Otherwise the view points into the block's own
// text, without the CR LF, and must not be used after an edit.
std::string_view LineList::operator[](int index) const {
    if (index < 0 || index >= lineCount_) return {};
    const auto [b, k] = locate(index);
    const Block& block = blocks_[b];
    return std::string_view(block.text).substr(block.starts[std::size_t(k)], block.lineLength(k));
}

// Closes one level of a transaction. Watchers hear of the end only when the outermost level closes
// and something was delivered in it.
void LineList::end() {
    KANVELA_ASSERT(depth_ > 0);
    if (--depth_ > 0 || stores_ == 0) return;
    // The flag and the count are reset before the calls, so that a watcher that opens a
    // transaction of its own starts from a fresh state.
    const bool bare = std::exchange(bare_, false);
    stores_ = 0;
    for (const Watcher& w : watchers_)
        if (w.ended) w.ended(bare);
}

// Passes on one change, which must already be in the blocks, since the line is looked up in the
// index as it now stands. An empty edit reaches no `edited` or `kept` callback; it only marks the
// transaction as bare for `ended`.
void LineList::deliver(TextEdit&& edit) {
    KANVELA_ASSERT(depth_ > 0);
    ++stores_;
    if (!edit.whole && edit.removed.empty() && edit.inserted.empty()) {
        bare_ = true;
        return;
    }
    if (!edit.whole) edit.line = lineAt(edit.offset);
    for (const Watcher& w : watchers_)
        if (w.edited) w.edited(edit);
    // The first watcher with a `kept` callback takes the edit over by move, so this loop has to
    // come after the one that lets the others read it.
    for (const Watcher& w : watchers_)
        if (w.kept) return w.kept(std::move(edit));
}

// Reports a store that changed nothing, so that `ended` still runs for it.
void LineList::touch() {
    const Transaction transaction(*this);
    deliver({});
}

void LineList::replaced() {
    KANVELA_ASSERT(wholeAgrees());
    const Transaction transaction(*this);
    TextEdit edit;
    edit.whole = true;
    deliver(std::move(edit));
}

// An index outside the text changes no line but still counts as a store.
void LineList::set(int index, std::string_view line) {
    if (index < 0 || index >= lineCount_) return touch();
    splice(index, 1, {std::string(line)});
}

void LineList::insert(int index, std::string_view line) { splice(index, 0, {std::string(line)}); }

void LineList::erase(int index) {
    // Without this test splice would clamp a negative index to 0 and remove the first line.
    if (index >= 0 && index < lineCount_) splice(index, 1, {});
}

void LineList::clear() {
    const bool had = lineCount_ > 0;
    blocks_.clear();
    rebuildIndex();
    if (had) replaced();
}

// Replaces a line's bytes and keeps its CR LF. Its own start stays; the later starts in the block
// move by the difference in length.
void LineList::storeAt(int index, std::string_view line) {
    const auto [b, k] = locate(index);
    Block& block = blocks_[b];
    const std::size_t start = block.starts[std::size_t(k)], old = block.lineLength(k);
    block.text.replace(start, old, line);
    const std::int64_t delta = std::int64_t(line.size()) - std::int64_t(old);
    for (std::size_t j = std::size_t(k) + 1; j < block.starts.size(); ++j)
        block.starts[j] = std::uint32_t(std::int64_t(block.starts[j]) + delta);
    addToIndex(b, 0, delta);
}

void LineList::insertAt(int index, std::string_view line) {
    // The first line needs a block to go into, and the trees need an entry for it before
    // insertInto adds to them.
    if (blocks_.empty()) {
        blocks_.emplace_back();
        rebuildIndex();
    }
    // The place after the last line belongs to no line, so locate cannot find it; it is the end of
    // the last block.
    const auto [b, k] = index == lineCount_ ? std::pair{blocks_.size() - 1, blocks_.back().lines()} : locate(index);
    insertInto(b, k, line);
    rebalance(b);
}

void LineList::eraseAt(int index) {
    const auto [b, k] = locate(index);
    eraseFrom(b, k);
    rebalance(b);
}

void LineList::insertInto(std::size_t b, int k, std::string_view line) {
    Block& block = blocks_[b];
    const std::size_t start = k < block.lines() ? block.starts[std::size_t(k)] : block.text.size();
    block.text.insert(start, line);
    block.text.insert(start + line.size(), "\r\n");
    const std::uint32_t grow = std::uint32_t(line.size() + 2);
    // The new line takes over the start of the line that stood at k; that line and those after it
    // move on by the new line's length plus 2 for its CR LF.
    block.starts.insert(block.starts.begin() + k, std::uint32_t(start));
    for (std::size_t j = std::size_t(k) + 1; j < block.starts.size(); ++j) block.starts[j] += grow;
    addToIndex(b, 1, grow);
}

// Removes the line with its CR LF. This can leave the block empty, which the block checks do not
// accept, so rebalance has to follow.
void LineList::eraseFrom(std::size_t b, int k) {
    Block& block = blocks_[b];
    const std::size_t start = block.starts[std::size_t(k)], len = block.lineLength(k) + 2;
    block.text.erase(start, len);
    block.starts.erase(block.starts.begin() + k);
    for (std::size_t j = std::size_t(k); j < block.starts.size(); ++j) block.starts[j] -= std::uint32_t(len);
    addToIndex(b, -1, -std::int64_t(len));
}

// Splits an overfull block and merges or drops an underfull one; the index is rebuilt when the
// block structure changes, which is rare.
void LineList::rebalance(std::size_t b) {
    Block& block = blocks_[b];
    // One halving is enough, because replaceRange sends at most maxBlockLines new line ends into a
    // single block, and that block held no more than maxBlockLines before.
    if (block.lines() > maxBlockLines) {
        const int half = block.lines() / 2;
        const std::uint32_t cut = block.starts[std::size_t(half)];
        Block tail;
        tail.text = block.text.substr(cut);
        tail.starts.assign(block.starts.begin() + half, block.starts.end());
        for (auto& s : tail.starts) s -= cut;
        block.text.resize(cut);
        block.starts.resize(std::size_t(half));
        // Inserting may move all the blocks in memory, so `block` is cut down before this and not
        // used after it.
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(b) + 1, std::move(tail));
        rebuildIndex();
    } else if (block.lines() == 0 || (block.lines() < minBlockLines && blocks_.size() > 1 && b + 1 < blocks_.size() &&
                                      blocks_[b + 1].lines() + block.lines() <= maxBlockLines)) {
        // The lines go in front of the next block's, whose starts first move by the length of the
        // text put before them. An empty block adds nothing here and is simply dropped below.
        if (b + 1 < blocks_.size()) {
            Block& next = blocks_[b + 1];
            const std::uint32_t shift = std::uint32_t(block.text.size());
            for (auto& s : next.starts) s += shift;
            next.text.insert(0, block.text);
            next.starts.insert(next.starts.begin(), block.starts.begin(), block.starts.end());
        } else if (b > 0) {
            Block& prev = blocks_[b - 1];
            const std::uint32_t shift = std::uint32_t(prev.text.size());
            for (auto s : block.starts) prev.starts.push_back(s + shift);
            prev.text += block.text;
        } else if (block.lines() > 0) {
            return;  // the only block
        }
        blocks_.erase(blocks_.begin() + std::ptrdiff_t(b));
        rebuildIndex();
    }
}

std::string LineList::linesText(int index, int count) const {
    const std::int64_t start = lineStart(index);
    return slice(start, lineStart(index + count) - start);
}

// Replaces removeCount lines from `index` by others, which must hold no line end and no NUL.
// Positions are clamped, so an index past the end appends.
void LineList::splice(int index, int removeCount, const std::vector<std::string>& replacement) {
    KANVELA_ASSERT(std::all_of(replacement.begin(), replacement.end(), [](const std::string& r) { return clean(r); }));
    const Transaction transaction(*this);
    index = std::clamp(index, 0, lineCount_);
    removeCount = std::clamp(removeCount, 0, lineCount_ - index);
    TextEdit edit;
    // The old lines have to be read before replaceLines overwrites them. With no record wanted,
    // the edit stays empty and both copies are saved.
    if (recording()) {
        std::string after;
        for (const std::string& r : replacement) (after += r) += "\r\n";
        edit = difference(lineStart(index), linesText(index, removeCount), after);
    }
    replaceLines(index, removeCount, replacement);
    // The blocks at either end of the lines put in.
    if (lineCount_ > 0) {
        // Removing the last lines can leave `index` at lineCount_, and an empty replacement puts
        // `last` before `first`, so both are brought back to existing lines.
        const int first = std::min(index, lineCount_ - 1), last = std::clamp(index + int(replacement.size()) - 1, first, lineCount_ - 1);
        const std::size_t b1 = locate(first).first, b2 = locate(last).first;
        KANVELA_ASSERT(blockAgrees(b1) && indexAgrees(b1));
        KANVELA_ASSERT(b2 == b1 || (blockAgrees(b2) && indexAgrees(b2)));
    }
    deliver(std::move(edit));
}

void LineList::replaceLines(int index, int removeCount, const std::vector<std::string>& replacement) {
    if (removeCount + replacement.size() <= 8) {
        // A few lines: edited in place.
        const int common = std::min(removeCount, int(replacement.size()));
        for (int i = 0; i < common; ++i) storeAt(index + i, replacement[std::size_t(i)]);
        // The index stays the same because the following lines move up: replacing 5 lines by 2
        // stores two, then erases at index + 2 three times.
        for (int i = common; i < removeCount; ++i) eraseAt(index + common);
        for (std::size_t i = std::size_t(common); i < replacement.size(); ++i) insertAt(index + int(i), replacement[i]);
    } else if (blocks_.empty()) {
        replaceBlocks(0, 0, replacement);
    } else {
        // The lines kept around the change, from the first and the last block it touches.
        const auto [b1, k1] = index < lineCount_ ? locate(index) : std::pair{blocks_.size() - 1, blocks_.back().lines()};
        // With nothing removed, k2 is k1 - 1, so the second run of kept lines starts at k1 and no
        // line is lost or doubled.
        const auto [b2, k2] = removeCount > 0 ? locate(index + removeCount - 1) : std::pair{b1, k1 - 1};
        // The kept lines are views into the old blocks; replaceBlocks copies them before it erases
        // those blocks.
        std::vector<std::string_view> sequence;
        sequence.reserve(std::size_t(k1) + replacement.size() + std::size_t(blocks_[b2].lines() - k2));
        const auto line = [this](std::size_t b, int k) {
            return std::string_view(blocks_[b].text).substr(blocks_[b].starts[std::size_t(k)], blocks_[b].lineLength(k));
        };
        for (int k = 0; k < k1; ++k) sequence.push_back(line(b1, k));
        for (const std::string& r : replacement) sequence.push_back(r);
        for (int k = k2 + 1; k < blocks_[b2].lines(); ++k) sequence.push_back(line(b2, k));
        replaceBlocks(b1, b2 + 1, sequence);
    }
}

template <typename Lines>
void LineList::replaceBlocks(std::size_t first, std::size_t last, const Lines& lines) {
    // The new blocks are finished before the old ones go, because `lines` may point into the old
    // text.
    std::vector<Block> built;
    Block block;
    for (std::string_view l : lines) {
        block.starts.push_back(std::uint32_t(block.text.size()));
        block.text.append(l);
        block.text += "\r\n";
        // Blocks are filled only halfway, which leaves room for later lines before a split is
        // needed.
        if (block.lines() == maxBlockLines / 2) built.push_back(std::exchange(block, Block()));
    }
    if (block.lines() > 0) built.push_back(std::move(block));
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(first), blocks_.begin() + std::ptrdiff_t(last));
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(first), std::make_move_iterator(built.begin()),
                   std::make_move_iterator(built.end()));
    rebuildIndex();
    // A short block left at either seam joins its neighbour.
    const std::size_t seam = first + built.size();
    // The later seam goes first, since a merge or split at `first` would shift the index of the
    // other.
    if (seam < blocks_.size()) rebalance(seam);
    if (first < blocks_.size()) rebalance(first);
}

// Replaces a range of bytes given by whole-text offsets, clamped to the text. Where it can, it
// changes the bytes in their blocks; otherwise it cuts the lines touched anew and hands them to
// splice.
void LineList::replaceRange(std::int64_t start, std::int64_t length, std::string_view insert) {
    const Transaction transaction(*this);
    insert = insert.substr(0, std::min(insert.find('\0'), insert.size()));  // a NUL would end the whole text
    start = std::clamp<std::int64_t>(start, 0, totalBytes_);
    length = std::clamp<std::int64_t>(length, 0, totalBytes_ - start);
    const int first = lineAt(start);
    const int end = lineAt(start + length);
    // The offset just before a line's CR still counts as on the line, the one between CR and LF
    // does not. For "ab" at offset 0 that allows 0 to 2, while 3 would split the pair and takes
    // the slower way below.
    if (end < lineCount_ && start - lineStart(first) <= std::int64_t((*this)[first].size()) &&
        start + length - lineStart(end) <= std::int64_t((*this)[end].size())) {
        // Both ends on line bytes: cutting the edited text into lines again gives those bytes
        // with the insert's line ends as CR LF, so they change where they stand, within one
        // block, or across blocks when every line stays a line.
        const bool breaks = insert.find_first_of("\r\n") != std::string_view::npos;
        const std::string crlf = breaks && !crlfOnly(insert) ? withCrLf(insert) : std::string();
        const std::string_view bytes = crlf.empty() ? insert : std::string_view(crlf);
        const auto ends = std::int64_t(TextEdit::breaks(bytes));
        if (locate(first).first == locate(end).first && ends <= maxBlockLines) {
            replaceInBlock(locate(first).first, start, length, bytes);
            return;
        }
        // With as many line ends put in as taken out, each block can keep its number of lines and
        // no block has to be split or merged.
        if (ends == end - first) {
            replaceAcross(first, end, start, length, bytes);
            return;
        }
    }
    // At the very end of the text `first` is lineCount_ and `last` one less, so the region is
    // empty and splice only adds lines.
    const int last = std::min(end, lineCount_ - 1);
    const std::int64_t regionStart = lineStart(first);
    const std::int64_t regionEnd = last >= first ? lineStart(last + 1) : regionStart;
    std::string region = slice(regionStart, regionEnd - regionStart);
    region.replace(std::size_t(start - regionStart), std::size_t(length), insert);
    std::vector<std::string> result;
    LineSplitter splitter([&](std::string_view l) { result.emplace_back(l); });
    splitter.feed(region);
    splitter.finish();
    splice(first, std::max(last - first + 1, 0), result);
}

// Changes bytes within one line; the clamping keeps the removal from reaching its CR LF. Bytes
// with line ends go through replaceRange, which may change the number of lines.
void LineList::replaceInLine(int index, std::size_t pos, std::size_t removeCount, std::string_view bytes) {
    if (index < 0 || index >= lineCount_) return touch();
    const std::size_t length = (*this)[index].size();
    pos = std::min(pos, length);
    removeCount = std::min(removeCount, length - pos);
    const std::int64_t start = lineStart(index) + std::int64_t(pos);
    if (bytes.find_first_of("\r\n") != std::string_view::npos) return replaceRange(start, std::int64_t(removeCount), bytes);
    const Transaction transaction(*this);
    replaceInBlock(locate(index).first, start, std::int64_t(removeCount), bytes);
}

// The range must lie within block b, and a transaction must be open for deliver. The old bytes are
// copied before spliceBlock replaces them, and the block is rebalanced only if its number of lines
// changed.
void LineList::replaceInBlock(std::size_t b, std::int64_t start, std::int64_t length, std::string_view insert) {
    const std::size_t from = std::size_t(start - bytesBefore(b));
    TextEdit edit;
    if (recording()) edit = difference(start, blocks_[b].text.substr(from, std::size_t(length)), insert);
    if (spliceBlock(b, from, from + std::size_t(length), insert) != 0) rebalance(b);
    deliver(std::move(edit));
}

// Replaces bytes [from, to) of one block, mends its starts and the index, and returns the change
// in its number of lines. With "ab" and "cd" as lines and starts 0 and 4, replacing bytes 1 to 4
// by "X" drops the start at 4, leaves the line "aXd" and returns -1.
int LineList::spliceBlock(std::size_t b, std::size_t from, std::size_t to, std::string_view insert) {
    Block& block = blocks_[b];
    // The lines that began inside the range are gone; one begins after each CR LF inserted, but
    // for one that ends the block.
    const std::size_t size = block.text.size() - (to - from) + insert.size();
    std::vector<std::uint32_t> begun;
    for (std::size_t i = afterLineEnd(insert, 0); i <= insert.size() && from + i < size; i = afterLineEnd(insert, i))
        begun.push_back(std::uint32_t(from + i));
    // A line starting exactly at `from` still starts there and is kept. One starting exactly at
    // `to` is dropped; if the insert ends in CR LF, `begun` holds its new start.
    const auto first = std::upper_bound(block.starts.begin(), block.starts.end(), std::uint32_t(from));
    const auto last = std::upper_bound(first, block.starts.end(), std::uint32_t(to));
    const int lines = int(begun.size()) - int(last - first);
    const std::int64_t delta = std::int64_t(insert.size()) - std::int64_t(to - from);
    for (auto it = last; it != block.starts.end(); ++it) *it = std::uint32_t(std::int64_t(*it) + delta);
    block.starts.insert(block.starts.erase(first, last), begun.begin(), begun.end());
    block.text.replace(from, to - from, insert);
    addToIndex(b, lines, delta);
    KANVELA_ASSERT(blockAgrees(b) && indexAgrees(b) && linesClean(b, from, from + insert.size()));
    return lines;
}

// Changes a range over several blocks without altering any block's number of lines, so no
// rebalancing follows. The insert must hold exactly last - first line ends, all CR LF.
void LineList::replaceAcross(int first, int last, std::int64_t start, std::int64_t length, std::string_view insert) {
    const auto [b1, k1] = locate(first);
    const std::size_t b2 = locate(last).first;
    // Both positions, and the old bytes below, are taken before the first splice, which shifts the
    // offsets of the blocks after it.
    const std::size_t from = std::size_t(start - bytesBefore(b1)), to = std::size_t(start + length - bytesBefore(b2));
    std::string before = recording() ? slice(start, length) : std::string();
    // Each block takes the part of the insert that holds as many line ends as the range has in it.
    std::size_t taken = 0;
    for (std::size_t b = b1; b <= b2; ++b) {
        std::size_t end = insert.size();
        if (b < b2) {
            end = taken;
            for (int n = blocks_[b].lines() - (b == b1 ? k1 : 0); n > 0; --n) end = afterLineEnd(insert, end);
        }
        spliceBlock(b, b == b1 ? from : 0, b == b2 ? to : blocks_[b].text.size(), insert.substr(taken, end - taken));
        taken = end;
    }
    deliver(recording() ? difference(start, std::move(before), insert) : TextEdit());
}

// Checks the totals and this block's share of both trees by prefix sums, without walking the other
// blocks.
bool LineList::indexAgrees(std::size_t b) const {
    const std::size_t n = blocks_.size();
    return lineTree_.size() == n && byteTree_.size() == n && b < n && prefix(lineTree_, n) == lineCount_ &&
           prefix(byteTree_, n) == totalBytes_ && prefix(lineTree_, b + 1) - prefix(lineTree_, b) == blocks_[b].lines() &&
           prefix(byteTree_, b + 1) - prefix(byteTree_, b) == std::int64_t(blocks_[b].text.size());
}

// A block must have a line, start at byte 0, and have CR LF before each next start and at its end.
bool LineList::blockAgrees(std::size_t b) const {
    const Block& block = blocks_[b];
    if (block.starts.empty() || block.starts[0] != 0) return false;
    for (int k = 0; k < block.lines(); ++k) {
        const std::size_t end = k + 1 < block.lines() ? block.starts[std::size_t(k) + 1] : block.text.size();
        if (end < block.starts[std::size_t(k)] + 2 || block.text.compare(end - 2, 2, "\r\n") != 0) return false;
    }
    return true;
}

bool LineList::linesClean(std::size_t b, std::size_t from, std::size_t to) const {
    const Block& block = blocks_[b];
    // The line holding a byte is the last one starting at or before it; a byte equal to the
    // block's size gives the last line.
    const auto at = [&](std::size_t byte) { return int(std::upper_bound(block.starts.begin(), block.starts.end(), std::uint32_t(byte)) - block.starts.begin()) - 1; };
    for (int k = at(from), last = at(to); k <= last; ++k)
        if (!clean(std::string_view(block.text).substr(block.starts[std::size_t(k)], block.lineLength(k)))) return false;
    return true;
}

bool LineList::wholeAgrees() const {
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        if (!blockAgrees(b) || !indexAgrees(b)) return false;
    // With no blocks the loop checks nothing, so this makes sure that the trees are empty and the
    // line count is 0.
    return lineTree_.size() == blocks_.size() && lineCount_ == prefix(lineTree_, blocks_.size());
}

std::string LineList::slice(std::int64_t start, std::int64_t length) const {
    start = std::clamp<std::int64_t>(start, 0, totalBytes_);
    length = std::clamp<std::int64_t>(length, 0, totalBytes_ - start);
    std::string out;
    out.reserve(std::size_t(length));
    forEachBlock(lineAt(start), [&](std::string_view block, std::int64_t offset) {
        // Only the first block is entered partway: with start 10 and a block at offset 6, copying
        // begins at its byte 4. For later blocks the difference is not positive and becomes 0.
        const std::int64_t from = std::max<std::int64_t>(start - offset, 0);
        const std::int64_t take = std::min<std::int64_t>(std::int64_t(block.size()) - from, length - std::int64_t(out.size()));
        if (take > 0) out.append(block.substr(std::size_t(from), std::size_t(take)));
        return std::int64_t(out.size()) < length;
    });
    return out;
}

// Each block is whole lines with their CR LF, so joining the blocks in order gives the text.
std::string LineList::text() const {
    std::string out;
    out.reserve(std::size_t(totalBytes_));
    for (const Block& b : blocks_) out += b.text;
    return out;
}

// Any index past the last line gives the text's length, so the end of a run of lines can be asked
// for as the start of the next.
std::int64_t LineList::lineStart(int index) const {
    if (index <= 0) return 0;
    if (index >= lineCount_) return totalBytes_;
    const auto [b, k] = locate(index);
    return bytesBefore(b) + blocks_[b].starts[std::size_t(k)];
}

int LineList::lineAt(std::int64_t offset) const {
    if (offset < 0) return 0;
    if (offset >= totalBytes_) return lineCount_;
    // The block by its bytes, then the line by a binary search of its starts.
    const auto [block, rest] = descend(byteTree_, offset);
    const auto& starts = blocks_[block].starts;
    const auto it = std::upper_bound(starts.begin(), starts.end(), std::uint32_t(rest));
    return prefix(lineTree_, block) + int(it - starts.begin()) - 1;
}

// Visits whole blocks from the one holding fromLine, so the first may begin before that line; the
// offset passed along tells where each block stands in the text. A visitor stops the walk by
// returning false.
void LineList::forEachBlock(int fromLine, const std::function<bool(std::string_view, std::int64_t)>& visit) const {
    if (fromLine >= lineCount_) return;
    std::size_t b = fromLine <= 0 ? 0 : locate(fromLine).first;
    std::int64_t offset = bytesBefore(b);
    for (; b < blocks_.size(); ++b) {
        if (!visit(blocks_[b].text, offset)) return;
        offset += std::int64_t(blocks_[b].text.size());
    }
}

void LineList::forEachBlockLines(
    const std::function<void(std::string_view, std::span<const std::uint32_t>)>& visit) const {
    // Both arguments refer to the block's own storage, so a visitor must not edit the list or keep
    // them past a later edit.
    for (const Block& block : blocks_) visit(block.text, block.starts);
}

}  // namespace engine
