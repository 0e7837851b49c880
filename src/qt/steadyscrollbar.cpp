/*
 * Paints a scroll bar from the style's geometry and limits repaints to what moved. Each paint
 * records the thumb it drew in shown_, and sliderChange() compares the new thumb with that record
 * to choose the strips to update. The mouse and hover handlers note which part is held or under
 * the pointer before passing the event to QScrollBar, and paintEvent() turns those notes into the
 * look.
 */
#include "qt/steadyscrollbar.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>

#include "qt/scrollbarpainting.h"

namespace qtplatform {

QRect SteadyScrollBar::partRect(const QStyleOptionSlider& option, QStyle::SubControl part) const {
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
}

QRect SteadyScrollBar::thumb() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return partRect(option, QStyle::SC_ScrollBarSlider);
}

QStyle::SubControl SteadyScrollBar::partAt(const QPoint& pos) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, pos, this);
}

QRect SteadyScrollBar::between(int a, int b) const {
    if (a == b) return {};
    // One pixel more on either side takes in the end lines: for 10 and 13 the strip runs from 9 to
    // 14, six pixels. Equal ends give an empty rectangle, for which update() does nothing.
    const int from = std::min(a, b) - 1, to = std::max(a, b) + 1;
    return orientation() == Qt::Vertical ? QRect(0, from, width(), to - from + 1)
                                         : QRect(from, 0, to - from + 1, height());
}

void SteadyScrollBar::sliderChange(SliderChange change) {
    const QRect now = thumb();
    if (shown_ == now) return;
    // Without a painted thumb to compare with, or when either thumb is empty, the base class
    // repaints the bar.
    if (!shown_ || !shown_->isValid() || !now.isValid()) return QScrollBar::sliderChange(change);
    // Only the strips its two ends crossed change: in a short text the thumb is most of the bar,
    // and a line more moves its far end only.
    const bool vertical = orientation() == Qt::Vertical;
    update(vertical ? between(shown_->top(), now.top()) : between(shown_->left(), now.left()));
    update(vertical ? between(shown_->bottom(), now.bottom()) : between(shown_->right(), now.right()));
}

void SteadyScrollBar::paintEvent(QPaintEvent*) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    ScrollBarParts parts{orientation(), rect(), partRect(option, QStyle::SC_ScrollBarSubLine),
                         partRect(option, QStyle::SC_ScrollBarAddLine), partRect(option, QStyle::SC_ScrollBarSlider)};
    // Set only here, so several moves before one paint are each measured from the thumb still on
    // screen.
    shown_ = parts.slider;
    // A dragged thumb stays sunken wherever the pointer goes; other parts need the pointer on
    // them.
    parts.pressed = isSliderDown()                     ? QStyle::SC_ScrollBarSlider
                    : pointerOnPressed_ && isEnabled() ? pressed_
                                                       : QStyle::SC_None;
    parts.hovered = hovered_;
    parts.enabled = isEnabled();
    QPainter painter(this);
    paintScrollBar(painter, palette(), parts);
}

bool SteadyScrollBar::event(QEvent* event) {
    // The bar repaints the parts whose hover changed itself; this only notes which one it is.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove)
        hovered_ = partAt(static_cast<QHoverEvent*>(event)->position().toPoint());
    else if (event->type() == QEvent::HoverLeave)
        hovered_ = QStyle::SC_None;
    return QScrollBar::event(event);
}

void SteadyScrollBar::mousePressEvent(QMouseEvent* event) {
    // buttons() already includes the button just pressed, so this accepts the left button only
    // when no other is held.
    if (event->button() == Qt::LeftButton && !(event->buttons() & ~Qt::LeftButton)) {
        pressed_ = partAt(event->position().toPoint());
        pointerOnPressed_ = true;
    }
    QScrollBar::mousePressEvent(event);
}

void SteadyScrollBar::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ != QStyle::SC_None) {
        const bool on = partAt(event->position().toPoint()) == pressed_;
        // Repaints only when the pointer crosses the edge of the held part, not on every move.
        if (on != pointerOnPressed_) update();
        pointerOnPressed_ = on;
    }
    QScrollBar::mouseMoveEvent(event);
}

void SteadyScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button while the left one is still down keeps the held part.
    if (!(event->buttons() & Qt::LeftButton)) pressed_ = QStyle::SC_None;
    QScrollBar::mouseReleaseEvent(event);
}

}  // namespace qtplatform
