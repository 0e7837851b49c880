/*
 * Keeps the position within its limits when the position, range or page changes, with setPosition
 * as the one place that clamps and reports a move.
 */
#include "platform/scrollbar.h"

#include <algorithm>

namespace platform {

void ScrollBar::setPosition(Pixels position) {
    const Pixels next = std::clamp<Pixels>(position, 0, maximum());
    if (next == position_) return;
    const Pixels old = position_;
    // Stored before the call, so the handler already reads the new position.
    position_ = next;
    if (onPositionChange) onPositionChange(old, next);
}

void ScrollBar::setRange(Pixels range) {
    range_ = range;
    if (onLayoutChange) onLayoutChange();
    // A smaller range can leave the position past the new maximum; setting it again clamps it and
    // reports the move.
    setPosition(position_);
}

void ScrollBar::setPageSize(Pixels page) {
    page_ = page;
    if (onLayoutChange) onLayoutChange();
    setPosition(position_);
}

}  // namespace platform
