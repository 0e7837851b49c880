#include "platform/scrollbar.h"

#include <algorithm>

namespace platform {

void ScrollBar::setPosition(int position) {
    const int next = std::clamp(position, 0, maximum());
    if (next == position_) return;
    const int old = position_;
    position_ = next;
    if (onPositionChange) onPositionChange(old, next);
}

void ScrollBar::setRange(int range) {
    range_ = range;
    if (onLayoutChange) onLayoutChange();
    setPosition(position_);
}

void ScrollBar::setPageSize(int page) {
    page_ = page;
    if (onLayoutChange) onLayoutChange();
    setPosition(position_);
}

}  // namespace platform
