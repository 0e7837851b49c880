#pragma once

#include <QRect>
#include <QStyle>

class QPainter;
class QPalette;

namespace qtplatform {

// What a scroll bar shows: where its parts are (as the style lays them out) and their state.
struct ScrollBarParts {
    Qt::Orientation orientation;
    QRect bar, subLine, addLine, slider;
    QStyle::SubControl pressed = QStyle::SC_None;  // shown sunken
    QStyle::SubControl hovered = QStyle::SC_None;
    bool enabled = true;
};

// Draws the bar in the colours of the desktop style with solid fills and lines only: a gradient or
// a translucent fill over a bar's length goes through the span painter, which wakes a thread pool
// for a few rectangles on every move of the thumb.
void paintScrollBar(QPainter& painter, const QPalette& palette, const ScrollBarParts& parts);

}  // namespace qtplatform
