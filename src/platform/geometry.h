/*
 * Does the rectangle arithmetic for clipping and for gathering areas, on plain values that no
 * method changes.
 */
#pragma once

#include <algorithm>

namespace platform {

// A rectangle whose right and bottom edges are excluded.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;

    // Rectangles that do not meet give an inverted result, which empty() recognises: {0, 0, 2, 2}
    // with {5, 5, 7, 7} is {5, 5, 2, 2}, of width -3. Test empty() before using the size.
    Rect intersected(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    Rect united(const Rect& o) const {
        // An empty side is passed over, so a default rectangle does not stretch the union to the
        // origin.
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

}  // namespace platform
