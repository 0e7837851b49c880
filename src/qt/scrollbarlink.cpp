#include "qt/scrollbarlink.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

namespace qtplatform {

ScrollBarLink::ScrollBarLink(platform::ScrollBar& bar, QScrollBar* widget)
    : QObject(widget), bar_(bar), widget_(widget) {
    // The position moves when the thumb is let go, not while it is dragged.
    widget_->setTracking(false);
    widget_->setFocusPolicy(Qt::NoFocus);
    // The window scrolls its pixels on a position change; keep doing that, then show it.
    bar_.onPositionChange = [this, scroll = std::move(bar_.onPositionChange)](Pixels oldPosition, Pixels newPosition) {
        if (scroll) scroll(oldPosition, newPosition);
        show();
    };
    bar_.onLayoutChange = [this] { show(); };
    connect(widget_, &QScrollBar::valueChanged, this, [this](int value) { bar_.setPosition(Pixels(value) * unit()); });
    show();
}

// QScrollBar counts in int: a longer bar is shown in steps of several pixels each.
ScrollBarLink::Pixels ScrollBarLink::unit() const { return std::max<Pixels>(1, (bar_.maximum() + INT_MAX - 1) / INT_MAX); }

void ScrollBarLink::show() {
    const QSignalBlocker blocker(widget_);
    const Pixels u = unit();
    widget_->setRange(0, int(bar_.maximum() / u));
    // Rounded up, so that an arrow still moves a whole line when the units do not divide it.
    widget_->setSingleStep(int(std::max<Pixels>((bar_.increment() + u - 1) / u, 1)));
    widget_->setPageStep(int(std::max<Pixels>(bar_.pageSize() / u, 1)));
    widget_->setValue(int(bar_.position() / u));
}

}  // namespace qtplatform
