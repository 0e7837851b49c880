// The key-down handler: movement, scrolling, deletion, line split and join, line insert and
// delete, and Shift extending the selection.
#include "engine/tm.h"
#include "engine/trim.h"
#include "thai/charsets.h"

namespace engine {

using namespace platform;

namespace {

constexpr std::size_t joinLimit = 1024;

}  // namespace

void tm::keydown(std::uint16_t& key, ShiftState shift) {
    const Action action(*this, false);
    if (key != VK_SPACE && !(key >= 0x41 && key <= 0x5A)) azcancel();
    gotopos(curline, curcol);
    if (shift & ssAlt) return;
    if (key == VK_ESCAPE) {
        if (host_->printer().Printing()) host_->printer().Abort();
        return;
    }
    hidecursor();
    const bool ctrl = shift & ssCtrl;
    if (ctrl && (key == VK_BACK || key == VK_RETURN || key == VK_DELETE || key == 'N' || key == 'Y')) selclear();
    if (key == VK_RETURN || (key >= VK_PRIOR && key <= VK_DOWN)) {
        if (shift & ssShift)
            selstart();
        else
            selclear();
    }
    const std::int32_t n = lines.count();
    if (ctrl) {
        switch (key) {
        case VK_RETURN: linesplit(); break;
        case VK_END: gotopos(n, 0); break;
        case VK_HOME: gotopos(0, 0); break;
        case VK_LEFT: wordleft(); break;
        case VK_UP:
            if (topline > 0) {
                --topline;
                gotopos(curline - 1, curcol);
            }
            break;
        case VK_RIGHT: wordright(); break;
        case VK_DOWN:
            if (topline < n) {
                ++topline;
                gotopos(curline + 1, curcol);
            }
            break;
        case VK_DELETE:
        case 'Y': linedelete(); break;
        case 'N': lineinsert(); break;
        }
    } else {
        switch (key) {
        case VK_BACK: backspace(); break;
        case VK_TAB: gotopos(curline, (curcol / 8 + 1) * 8); break;
        case VK_RETURN:
            if (hardret)
                linesplit();
            else
                gotopos(curline + 1, 0);
            break;
        case VK_PRIOR: pageup(); break;
        case VK_NEXT: pagedown(); break;
        case VK_END: gotopos(curline, cellcount(curline)); break;
        case VK_HOME: gotopos(curline, 0); break;
        case VK_LEFT: gotopos(curline, curcol - 1); break;
        case VK_UP: gotopos(curline - 1, curcol); break;
        case VK_RIGHT: gotopos(curline, curcol + 1); break;
        case VK_DOWN: gotopos(curline + 1, curcol); break;
        case VK_DELETE: deletekey(); break;
        }
    }
    paintedits();
    if (shift & ssShift) selextend();
    drawcursor();
}

void tm::deletekey() {
    if (hassel) {
        deletesel();
        return;
    }
    if (curline >= lines.count()) return;
    const std::int32_t i = linecellbyte(curline, curcol + 1) - 1;  // the cursor cell's last byte
    if (i > std::int32_t(lines[curline].size())) return;
    lines.replaceInLine(curline, std::size_t(i) - 1, 1, {});
}

void tm::backspace() {
    const std::int32_t n = lines.count();
    if (curcol == 0) {
        if (curline <= 0 || curline >= n || lines[curline - 1].size() + lines[curline].size() > joinLimit) return;
        // The line break between the two lines goes.
        const std::int32_t end = cellcount(curline - 1);
        lines.replaceRange(lines.lineStart(curline) - 2, 2, {});
        gotopos(curline - 1, end);
        return;
    }
    if (curline >= n) {
        // Past the end of the text there is nothing to delete: only the cursor moves.
        gotopos(curline, curcol - 1);
        return;
    }
    if (curcol == leftcol)
        gotopos(curline, curcol - 1);
    else
        placecursor(curline, curcol - 1);  // within the view: no scroll
    // The byte of the cell before the cursor and up to two marks after it.
    const std::string_view s = lines[curline];
    const std::size_t i = std::size_t(linecellbyte(curline, curcol)) - 1;  // 0-based
    std::size_t count = i < s.size() ? 1 : 0;
    while (count > 0 && count < 3 && i + count < s.size() && thai::markset.contains(s[i + count])) ++count;
    lines.replaceInLine(curline, i, count, {});
}

void tm::linesplit() {
    if (curline >= lines.count()) return;
    const std::string_view s = lines[curline];
    const std::size_t i = std::size_t(linecellbyte(curline, curcol));
    if (i > s.size()) {
        lines.insert(curline + 1, "");
    } else {
        // A line break in place of the head's trailing blanks.
        const std::size_t head = trimmedend(s, i - 1);
        lines.replaceRange(lines.lineStart(curline) + std::int64_t(head), std::int64_t(i - 1 - head), "\r\n");
    }
    gotopos(curline + 1, 0);
}

void tm::linedelete() {
    if (curline >= lines.count()) return;
    lines.erase(curline);
    if (lines.count() == 0) lines.add("");
    keepreach();
}

void tm::lineinsert() {
    if (curline >= lines.count()) return;
    lines.insert(curline, "");
    keepreach();
}

void tm::keepreach() {
    // The cursor keeps its line and column unless the line now under it is too short to reach it.
    if (reachable(curline, curcol) != curcol) gotopos(curline, curcol);
}

void tm::pageup() {
    if (topline == 0 || pagelines == 1) return;
    topline = std::max(topline - (pagelines - 1), 0);
    gotopos(curline - (pagelines - 1), curcol);
}

void tm::pagedown() {
    if (pagelines == 1 || lines.count() <= topline + pagelines - 1) return;
    topline += pagelines - 1;
    gotopos(curline + (pagelines - 1), curcol);
}

}  // namespace engine
