#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A window scroll bar: Position stays within 0 .. Range − page (the client size). Every change of
// Position, by the user or by the program, is reported so that the window can scroll its pixels.
// Pixel counts are 64-bit: a document of tens of millions of lines is billions of pixels long.
class ScrollBar {
public:
    using Pixels = std::int64_t;

    Pixels range() const { return range_; }
    Pixels increment() const { return increment_; }
    Pixels position() const { return position_; }
    Pixels pageSize() const { return page_; }
    Pixels maximum() const { return range_ > page_ ? range_ - page_ : 0; }

    void setRange(Pixels range);
    void setIncrement(Pixels increment) { increment_ = increment; }
    void setPosition(Pixels position);
    void setPageSize(Pixels page);

    // What the user can do with the bar. Thumb tracking is off: only the release moves.
    void lineForward() { setPosition(position_ + increment_); }
    void pageForward() { setPosition(position_ + page_); }
    void thumbReleased(Pixels position) { setPosition(position); }

    std::function<void(Pixels oldPosition, Pixels newPosition)> onPositionChange;
    std::function<void()> onLayoutChange;  // range, increment or page changed

private:
    Pixels range_ = 0, increment_ = 1, position_ = 0, page_ = 0;
};

}  // namespace platform
