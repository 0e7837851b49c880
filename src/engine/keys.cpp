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
        if (owner->printer && owner->printer->Printing()) owner->printer->Abort();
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
    std::string s(lines[curline]);
    const std::int32_t i = cellbyte(s, curcol + 1) - 1;  // the cursor cell's last byte
    if (i > std::int32_t(s.size())) return;
    s.erase(std::size_t(i) - 1, 1);
    lines.set(curline, s);
}

void tm::backspace() {
    const std::int32_t n = lines.count();
    if (curcol == 0) {
        if (curline <= 0 || curline >= n || lines[curline - 1].size() + lines[curline].size() > joinLimit) return;
        const std::string joined(lines[curline]);
        linedelete();
        gotopos(curline - 1, cellcount(curline - 1));
        lines.set(curline, std::string(lines[curline]) + joined);
        return;
    }
    if (curline >= n) {
        // Past the end of the text there is nothing to delete: only the cursor moves.
        gotopos(curline, curcol - 1);
        return;
    }
    std::string s(lines[curline]);
    if (curcol == leftcol)
        gotopos(curline, curcol - 1);
    else
        --curcol;
    const std::size_t i = std::size_t(cellbyte(s, curcol)) - 1;  // 0-based
    if (i < s.size()) s.erase(i, 1);
    for (int k = 0; k < 2; ++k)
        if (i < s.size() && thai::markset.contains(s[i])) s.erase(i, 1);
    lines.set(curline, s);
}

void tm::linesplit() {
    if (curline >= lines.count()) return;
    std::string s(lines[curline]);
    const std::size_t i = std::size_t(cellbyte(s, curcol));
    if (i > s.size()) {
        lines.insert(curline + 1, "");
    } else {
        std::string head = s.substr(0, i - 1);
        trimright(head);
        lines.splice(curline, 1, {head, s.substr(i - 1)});
    }
    gotopos(curline + 1, 0);
}

void tm::linedelete() {
    if (curline >= lines.count()) return;
    lines.erase(curline);
    if (lines.count() == 0) lines.add("");
}

void tm::lineinsert() {
    if (curline >= lines.count()) return;
    lines.insert(curline, "");
}

void tm::pageup() {
    if (topline == 0 || pagelines == 1) return;
    topline = std::max(topline - (pagelines - 1), 0);
    curline -= pagelines - 1;
    gotopos(curline, curcol);
}

void tm::pagedown() {
    if (pagelines == 1 || lines.count() <= topline + pagelines - 1) return;
    topline += pagelines - 1;
    curline += pagelines - 1;
    gotopos(curline, curcol);
}

}  // namespace engine
