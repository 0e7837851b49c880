#include "qt/scrollbarlink.h"

#include <QScrollBar>
#include <QSignalBlocker>

namespace qtplatform {

ScrollBarLink::ScrollBarLink(platform::ScrollBar& bar, QScrollBar* widget)
    : QObject(widget), bar_(bar), widget_(widget) {
    // The position moves when the thumb is let go, not while it is dragged.
    widget_->setTracking(false);
    widget_->setFocusPolicy(Qt::NoFocus);
    // The window scrolls its pixels on a position change; keep doing that, then show it.
    bar_.onPositionChange = [this, scroll = std::move(bar_.onPositionChange)](int oldPosition, int newPosition) {
        if (scroll) scroll(oldPosition, newPosition);
        show();
    };
    bar_.onLayoutChange = [this] { show(); };
    connect(widget_, &QScrollBar::valueChanged, this, [this](int value) { bar_.setPosition(value); });
    show();
}

void ScrollBarLink::show() {
    const QSignalBlocker blocker(widget_);
    widget_->setRange(0, bar_.maximum());
    widget_->setSingleStep(bar_.increment());
    widget_->setPageStep(bar_.pageSize());
    widget_->setValue(bar_.position());
}

}  // namespace qtplatform
