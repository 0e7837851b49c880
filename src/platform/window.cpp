/*
 * Ties the scroll bars, the surface and the damaged area together. A bar's move shifts the pixels
 * already drawn and damages just the uncovered strip; a resize damages the new strips. The damage
 * grows as one bounding rectangle until paintPending hands it to the paint handler.
 */
#include "platform/window.h"

#include <algorithm>

namespace platform {

Window::Window(int clientWidth, int clientHeight) : surface_(clientWidth, clientHeight) {
    hbar_.setPageSize(clientWidth);
    vbar_.setPageSize(clientHeight);
    // The pixels move against the position: going from 0 to 16 shifts them by -16. The handlers
    // hold `this`, so the window must stay at its address.
    hbar_.onPositionChange = [this](ScrollBar::Pixels oldPos, ScrollBar::Pixels newPos) { scrolled(oldPos - newPos, 0); };
    vbar_.onPositionChange = [this](ScrollBar::Pixels oldPos, ScrollBar::Pixels newPos) { scrolled(0, oldPos - newPos); };
    Invalidate();
}

void Window::damage(const Rect& r) { damaged_ = damaged_.united(r.intersected(surface_.bounds())); }

void Window::scrolled(ScrollBar::Pixels longdx, ScrollBar::Pixels longdy) {
    // A move of a whole client size or more uncovers everything; clamp it before it meets int.
    const auto limit = [](ScrollBar::Pixels d, int size) { return int(std::clamp<ScrollBar::Pixels>(d, -size, size)); };
    const int dx = limit(longdx, clientWidth()), dy = limit(longdy, clientHeight());
    surface_.scroll(dx, dy);
    // Damage still waiting to be painted belongs to pixels that have just moved, so it moves with
    // them.
    damaged_ = damaged_.translated(dx, dy).intersected(surface_.bounds());
    const int w = clientWidth(), h = clientHeight();
    // The strips that the move uncovered: dy = -16 at height 400 damages rows 384 to 399. A
    // clamped move of the whole size damages everything, and Bitmap::scroll then copies nothing.
    if (dx > 0) damage({0, 0, dx, h});
    if (dx < 0) damage({w + dx, 0, w, h});
    if (dy > 0) damage({0, 0, w, dy});
    if (dy < 0) damage({0, h + dy, w, h});
    if (onSurfaceChanged) onSurfaceChanged(surface_.bounds());
}

Rect Window::paintPending() {
    const Rect r = damaged_;
    if (r.empty()) return r;
    // Cleared before the handler runs, so damage raised during the paint is kept for the next
    // call.
    damaged_ = {};
    canvas_.clipRect = r;
    if (onPaint) onPaint();
    return r;
}

void Window::resize(int clientWidth, int clientHeight) {
    const int oldW = surface_.width(), oldH = surface_.height();
    surface_.resize(clientWidth, clientHeight, color);
    if (clientWidth > oldW) damage({oldW, 0, clientWidth, clientHeight});
    if (clientHeight > oldH) damage({0, oldH, clientWidth, clientHeight});
    // Comes after the surface has its new size: a larger page lowers the bar's maximum, which may
    // move the position and call scrolled, and that works with the surface's size.
    hbar_.setPageSize(clientWidth);
    vbar_.setPageSize(clientHeight);
    if (onResize) onResize();
}

}  // namespace platform
