#pragma once

#include <QRect>

class QWidget;

namespace qtplatform {

// Where a frame goes on a screen's available area: moved as little as needed to lie within it.
// A frame too wide or too tall for it keeps its left or top edge on it, so that the title bar
// and the menus stay within reach.
QRect fitted(QRect frame, const QRect& available);

enum class Placement {
    Kept,           // where the program or Qt put it, only moved onto the screen
    CentredFirst,   // centred on its screen when first shown, then kept
    CentredAlways,  // centred on its screen each time it is shown
};

// Keeps a top-level window's frame on its screen whenever it is shown, and again once the
// window manager has put its frame around it: before that the frame's size is not known.
void keepOnScreen(QWidget& window, Placement placement);

}  // namespace qtplatform
