// Loading the whole text at once.
#include "engine/linelist.h"

#include <algorithm>
#include <utility>

#include "engine/linesplitter.h"

namespace engine {

void LineList::load(const std::function<std::size_t(char*, std::size_t)>& read) {
    blocks_.clear();
    Block block;
    LineSplitter splitter([&](std::string_view l) {
        block.starts.push_back(std::uint32_t(block.text.size()));
        block.text.append(l);
        block.text += "\r\n";
        if (block.lines() == maxBlockLines / 2) blocks_.push_back(std::exchange(block, Block()));
    });
    std::vector<char> buffer(1 << 20);
    for (std::size_t got; (got = read(buffer.data(), buffer.size())) > 0;)
        if (!splitter.feed(std::string_view(buffer.data(), got))) break;
    splitter.finish();
    if (block.lines() > 0) blocks_.push_back(std::move(block));
    rebuildIndex();
    reportWhole();
    changed();
}

void LineList::setText(std::string_view text) {
    load([&](char* out, std::size_t room) {
        const std::size_t n = std::min(room, text.size());
        std::copy_n(text.data(), n, out);
        text.remove_prefix(n);
        return n;
    });
}

}  // namespace engine
