#include "engine/linelist.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int maxBlockLines = 1024;  // a block is split past this
constexpr int minBlockLines = 256;   // and merged with a neighbour below it

}  // namespace

std::pair<std::size_t, int> LineList::locate(int index) const {
    // Fenwick descent: the block in which the (index+1)-th line lies.
    std::size_t pos = 0;
    int rest = index;
    std::size_t step = 1;
    while (step * 2 <= blocks_.size()) step *= 2;
    for (; step > 0; step /= 2) {
        if (pos + step <= blocks_.size() && lineTree_[pos + step - 1] <= rest) {
            pos += step;
            rest -= lineTree_[pos - 1];
        }
    }
    return {pos, rest};
}

void LineList::addToIndex(std::size_t block, int lines, std::int64_t bytes) {
    lineCount_ += lines;
    totalBytes_ += bytes;
    for (std::size_t i = block + 1; i <= blocks_.size(); i += i & (~i + 1)) {
        lineTree_[i - 1] += lines;
        byteTree_[i - 1] += bytes;
    }
}

std::int64_t LineList::bytesBefore(std::size_t block) const {
    std::int64_t sum = 0;
    for (std::size_t i = block; i > 0; i -= i & (~i + 1)) sum += byteTree_[i - 1];
    return sum;
}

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

std::string_view LineList::operator[](int index) const {
    if (index < 0 || index >= lineCount_) return {};
    const auto [b, k] = locate(index);
    const Block& block = blocks_[b];
    return std::string_view(block.text).substr(block.starts[std::size_t(k)], block.lineLength(k));
}

void LineList::set(int index, std::string_view line) {
    if (index >= 0 && index < lineCount_) {
        const auto [b, k] = locate(index);
        Block& block = blocks_[b];
        const std::size_t start = block.starts[std::size_t(k)], old = block.lineLength(k);
        block.text.replace(start, old, line);
        const std::int64_t delta = std::int64_t(line.size()) - std::int64_t(old);
        for (std::size_t j = std::size_t(k) + 1; j < block.starts.size(); ++j)
            block.starts[j] = std::uint32_t(std::int64_t(block.starts[j]) + delta);
        addToIndex(b, 0, delta);
    }
    changed();
}

void LineList::insertInto(std::size_t b, int k, std::string_view line) {
    Block& block = blocks_[b];
    const std::size_t start = k < block.lines() ? block.starts[std::size_t(k)] : block.text.size();
    block.text.insert(start, line);
    block.text.insert(start + line.size(), "\r\n");
    const std::uint32_t grow = std::uint32_t(line.size() + 2);
    block.starts.insert(block.starts.begin() + k, std::uint32_t(start));
    for (std::size_t j = std::size_t(k) + 1; j < block.starts.size(); ++j) block.starts[j] += grow;
    addToIndex(b, 1, grow);
}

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
    if (block.lines() > maxBlockLines) {
        const int half = block.lines() / 2;
        const std::uint32_t cut = block.starts[std::size_t(half)];
        Block tail;
        tail.text = block.text.substr(cut);
        tail.starts.assign(block.starts.begin() + half, block.starts.end());
        for (auto& s : tail.starts) s -= cut;
        block.text.resize(cut);
        block.starts.resize(std::size_t(half));
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(b) + 1, std::move(tail));
        rebuildIndex();
    } else if (block.lines() == 0 || (block.lines() < minBlockLines && blocks_.size() > 1 && b + 1 < blocks_.size() &&
                                      blocks_[b + 1].lines() + block.lines() <= maxBlockLines)) {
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

void LineList::insert(int index, std::string_view line) {
    index = std::clamp(index, 0, lineCount_);
    if (blocks_.empty()) {
        blocks_.emplace_back();
        rebuildIndex();
    }
    std::size_t b;
    int k;
    if (index == lineCount_) {
        b = blocks_.size() - 1;
        k = blocks_[b].lines();
    } else {
        std::tie(b, k) = locate(index);
    }
    insertInto(b, k, line);
    rebalance(b);
    changed();
}

void LineList::erase(int index) {
    if (index < 0 || index >= lineCount_) return;
    const auto [b, k] = locate(index);
    eraseFrom(b, k);
    rebalance(b);
    changed();
}

void LineList::clear() {
    const bool had = lineCount_ > 0;
    blocks_.clear();
    rebuildIndex();
    if (had) changed();
}

void LineList::splice(int index, int removeCount, const std::vector<std::string>& replacement) {
    index = std::clamp(index, 0, lineCount_);
    removeCount = std::clamp(removeCount, 0, lineCount_ - index);
    auto quiet = std::move(onChange);
    for (int i = 0; i < removeCount; ++i) erase(index);
    for (std::size_t i = 0; i < replacement.size(); ++i) insert(index + int(i), replacement[i]);
    onChange = std::move(quiet);
    changed();
}

void LineList::setText(std::string_view text) {
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    blocks_.clear();
    Block block;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", i), text.size());
        block.starts.push_back(std::uint32_t(block.text.size()));
        block.text.append(text, i, end - i);
        block.text += "\r\n";
        i = end;
        if (i < text.size()) i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        if (block.lines() == maxBlockLines / 2) {
            blocks_.push_back(std::move(block));
            block = Block();
        }
    }
    if (block.lines() > 0 || blocks_.empty()) blocks_.push_back(std::move(block));
    if (blocks_.back().lines() == 0) blocks_.pop_back();
    rebuildIndex();
    changed();
}

std::string LineList::text() const {
    std::string out;
    out.reserve(std::size_t(totalBytes_));
    for (const Block& b : blocks_) out += b.text;
    return out;
}

std::int64_t LineList::lineStart(int index) const {
    if (index <= 0) return 0;
    if (index >= lineCount_) return totalBytes_;
    const auto [b, k] = locate(index);
    return bytesBefore(b) + blocks_[b].starts[std::size_t(k)];
}

int LineList::lineAt(std::int64_t offset) const {
    if (offset < 0) return 0;
    if (offset >= totalBytes_) return lineCount_;
    // Fenwick descent on bytes, then a binary search in the block.
    std::size_t pos = 0;
    std::int64_t rest = offset;
    int linesBefore = 0;
    std::size_t step = 1;
    while (step * 2 <= blocks_.size()) step *= 2;
    for (; step > 0; step /= 2) {
        if (pos + step <= blocks_.size() && byteTree_[pos + step - 1] <= rest) {
            pos += step;
            rest -= byteTree_[pos - 1];
            linesBefore += lineTree_[pos - 1];
        }
    }
    const auto& starts = blocks_[pos].starts;
    const auto it = std::upper_bound(starts.begin(), starts.end(), std::uint32_t(rest));
    return linesBefore + int(it - starts.begin()) - 1;
}

void LineList::forEachBlock(int fromLine, const std::function<bool(std::string_view, std::int64_t)>& visit) const {
    if (fromLine >= lineCount_) return;
    std::size_t b = fromLine <= 0 ? 0 : locate(fromLine).first;
    std::int64_t offset = bytesBefore(b);
    for (; b < blocks_.size(); ++b) {
        if (!visit(blocks_[b].text, offset)) return;
        offset += std::int64_t(blocks_[b].text.size());
    }
}

}  // namespace engine
