// The one selection: anchor and moving end, highlighted incrementally.
#include <algorithm>

#include "engine/tm.h"

namespace engine {

std::pair<std::int32_t, std::int32_t> tm::cursorpoint() const {
    const std::int32_t n = lines.count();
    if (curline >= n) return {n, 0};
    return {curline, std::min(curcol, cellcount(curline))};
}

void tm::placecursor(std::int32_t line, std::int32_t column) {
    caret_.curline = line;
    caret_.curcol = column;
}

void tm::seldrop() { caret_.hassel = false; }

void tm::selstart() {
    // An open selection keeps its anchor, so a caller wanting a new one must close the old first.
    if (hassel) return;
    std::tie(caret_.selanchorline, caret_.selanchorcol) = cursorpoint();
    // Both ends start at one offset, so the selection is empty until selextend moves the end.
    caret_.selanchorpos = caret_.selendpos = linearpos(selanchorline, selanchorcol);
    caret_.selendline = selanchorline;
    caret_.selendcol = selanchorcol;
    caret_.hassel = true;
}

void tm::selclear() {
    if (!hassel) return;
    seldrop();
    paintspan(selanchorline, selendline, selanchorcol, selendcol);
}

void tm::selextend() {
    if (!hassel) return;
    const auto [pl, pc] = cursorpoint();
    const std::int64_t n = linearpos(pl, pc), a = selanchorpos, e = selendpos;
    seldrop();  // paintspan draws plain meanwhile
    if (n != e) {
        // The new end lies before both the old end and the anchor. With anchor 10, old end 15 and
        // new end 5, cells 10 to 15 turn plain and 5 to 10 are marked; with old end 8, only 5 to 8
        // are marked.
        if (n < e && n < a) {
            if (e > a) {
                paintspan(selanchorline, selendline, selanchorcol, selendcol);
                markspan(pl, selanchorline, pc, selanchorcol);
            } else {
                markspan(pl, selendline, pc, selendcol);
            }
        } else if (n > e && n > a) {
            if (e < a) {
                paintspan(selendline, selanchorline, selendcol, selanchorcol);
                markspan(selanchorline, pl, selanchorcol, pc);
            } else {
                markspan(selendline, pl, selendcol, pc);
            }
        } else {
            // The end moved back towards the anchor without passing it, so only the cells it left
            // turn plain: anchor 10, end 15 to 12 unmarks 12 to 15.
            paintspan(pl, selendline, pc, selendcol);
        }
        caret_.selendline = pl;
        caret_.selendcol = pc;
        caret_.selendpos = n;
    }
    caret_.hassel = true;
}

void tm::selectspan(std::int32_t line1, std::int32_t column1, std::int32_t line2, std::int32_t column2) {
    hidecursor();
    selclear();
    placecursor(line1, column1);
    selstart();
    gotopos(line2, column2);
    selextend();
    drawcursor();
}

void tm::selectall() {
    hidecursor();
    seldrop();
    // Anchoring below the last line and extending back to the start leaves the cursor at the top
    // of the text.
    placecursor(lines.count(), 0);
    selstart();
    gotopos(0, 0);
    selextend();
    drawcursor();
}

}  // namespace engine
