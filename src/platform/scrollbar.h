#pragma once

#include <functional>

namespace platform {

// A window scroll bar: Position stays within 0 .. Range − page (the client size). Every change of
// Position, by the user or by the program, is reported so that the window can scroll its pixels.
class ScrollBar {
public:
    int range() const { return range_; }
    int increment() const { return increment_; }
    int position() const { return position_; }
    int pageSize() const { return page_; }
    int maximum() const { return range_ > page_ ? range_ - page_ : 0; }

    void setRange(int range);
    void setIncrement(int increment) { increment_ = increment; }
    void setPosition(int position);
    void setPageSize(int page);

    // What the user can do with the bar. Thumb tracking is off: only the release moves.
    void lineBack() { setPosition(position_ - increment_); }
    void lineForward() { setPosition(position_ + increment_); }
    void pageBack() { setPosition(position_ - page_); }
    void pageForward() { setPosition(position_ + page_); }
    void thumbReleased(int position) { setPosition(position); }
    void toStart() { setPosition(0); }
    void toEnd() { setPosition(maximum()); }

    std::function<void(int oldPosition, int newPosition)> onPositionChange;
    std::function<void()> onLayoutChange;  // range, increment or page changed

private:
    int range_ = 0, increment_ = 1, position_ = 0, page_ = 0;
};

}  // namespace platform
