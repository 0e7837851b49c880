// The mouse: placing the cursor, selecting by dragging, and copying a picked word by dropping it.
#include "engine/tm.h"

namespace engine {

using namespace platform;

// Moves the cursor to the point's cell and tells whether that lies outside the selection, taken to
// be on the anchor's line.
bool tm::hittest(int x, int y) {
    hidecursor();
    const std::int32_t line = (y - originy) / lineh + topline;
    const std::int32_t column = std::min((x - originx) / cellw, pagecols - 1) + leftcol;
    gotopos(line, column);
    // The two ends may come in either order and count as inside: with 3 and 7, columns 2 and 8 are
    // outside.
    return line != selanchorline || (curcol < selanchorcol && curcol < selendcol) ||
           (curcol > selanchorcol && curcol > selendcol);
}

void tm::mousedown(MouseButton, ShiftState shift, int x, int y) {
    const Action action(*this, false);
    azcancel();
    hidecursor();
    selclear();
    hittest(x, y);
    drawcursor();
    if ((shift & ssRight) && !(shift & ssLeft)) wordpick();
}

void tm::mousemove(ShiftState shift, int x, int y) {
    if (!(shift & ssLeft) || (shift & ssRight)) return;
    if (!hassel) {
        // Runs before any hittest for this move, so the selection starts at the cursor, not at the
        // new point.
        selstart();
        return;
    }
    hittest(x, y);
    selextend();
    drawcursor();
}

void tm::mouseup(MouseButton, ShiftState, int x, int y) {
    if (!dragging || !hassel) return;
    const Action action(*this, false);
    dragging_ = false;
    owner->pointer = Pointer::IBeam;
    if (hittest(x, y)) {
        host_->clipboard().setText(seltext());
        selfirstline();  // the word goes in on the selection's line
        paste();
        selclear();
    } else {
        // A drop inside the selection copies nothing; hittest has moved the cursor, so it goes
        // back to the selection's end.
        placecursor(selendline, selendcol);
    }
    drawcursor();
}

}  // namespace engine
