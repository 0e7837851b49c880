// Finding the next occurrence of the selected text.
#include "engine/findbytes.h"
#include "engine/tm.h"

namespace engine {

bool tm::search() {
    const std::string needle = seltext();
    selfirstline();  // the span repainted plain below is on the cursor line
    if (needle.empty()) return false;
    seldrop();
    const std::int64_t start = std::max(selanchorpos, selendpos);
    paintspan(curline, curline, selanchorcol, selendcol);
    // The text holds no line break, so a hit lies within one line: a byte search over the
    // blocks of lines finds what a scan of the whole text finds.
    std::int64_t hit = -1;
    lines.forEachBlock(lines.lineAt(start), [&](std::string_view block, std::int64_t offset) {
        const std::size_t from = std::size_t(std::max<std::int64_t>(start - offset, 0));
        if (from >= block.size()) return true;
        const std::size_t found = findbytes(block.substr(from), needle);
        if (found == std::string_view::npos) return true;
        hit = offset + std::int64_t(from + found);
        return false;
    });
    if (hit < 0) {
        drawcursor();
        return false;
    }
    hidecursor();
    const auto [line, off] = linearsplit(hit);
    placecursor(line, linebytecell(line, off));  // from the checkpoint before the hit on a long line
    const std::int32_t width = std::abs(selanchorcol - selendcol);
    selstart();
    gotopos(curline, curcol + width);
    selextend();
    drawcursor();
    return true;
}

}  // namespace engine
