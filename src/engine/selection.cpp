// The one selection: anchor and moving end, highlighted incrementally.
#include <algorithm>

#include "engine/tm.h"

namespace engine {

std::pair<std::int32_t, std::int32_t> tm::cursorpoint() const {
    const std::int32_t n = lines.count();
    if (curline >= n) return {n, 0};
    return {curline, std::min(curcol, cellcount(curline))};
}

void tm::selstart() {
    if (hassel) return;
    std::tie(selanchorline, selanchorcol) = cursorpoint();
    selanchorpos = selendpos = linearpos(selanchorline, selanchorcol);
    selendline = selanchorline;
    selendcol = selanchorcol;
    hassel = true;
}

void tm::selclear() {
    if (!hassel) return;
    hassel = false;
    paintspan(selanchorline, selendline, selanchorcol, selendcol);
}

void tm::selextend() {
    if (!hassel) return;
    const auto [pl, pc] = cursorpoint();
    const std::int64_t n = linearpos(pl, pc), a = selanchorpos, e = selendpos;
    hassel = false;
    if (n != e) {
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
            paintspan(pl, selendline, pc, selendcol);
        }
        selendline = pl;
        selendcol = pc;
        selendpos = n;
    }
    hassel = true;
}

void tm::selectall() {
    hidecursor();
    hassel = false;
    curline = lines.count();
    curcol = 0;
    selstart();
    gotopos(0, 0);
    selextend();
    drawcursor();
}

}  // namespace engine
