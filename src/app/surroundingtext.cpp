#include "app/surroundingtext.h"

#include <algorithm>

#include "app/unicodetext.h"
#include "engine/tm.h"

namespace {

// Enough for an input method's checks of the characters next to the cursor, and cheap to build
// after every key.
constexpr std::size_t reach = 256;

}  // namespace

SurroundingText surroundingtext(const engine::tm& memo) {
    if (memo.curline >= memo.lines.count()) return {};
    const std::string_view line = memo.lines[memo.curline];
    const std::size_t cursor = memo.cursorbyte();
    std::size_t anchor = cursor;
    if (memo.hassel) {
        const std::int64_t within = memo.selanchorpos - memo.lines.lineStart(memo.curline);
        anchor = std::size_t(std::clamp<std::int64_t>(within, 0, std::int64_t(line.size())));
    }
    const std::size_t from = cursor - std::min(cursor, reach), to = std::min(line.size(), cursor + reach);
    SurroundingText t;
    t.text = unicodetext(line.substr(from, to - from));
    t.cursor = int(cursor - from);
    t.anchor = int(std::clamp(anchor, from, to) - from);
    return t;
}
