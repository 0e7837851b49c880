#include "qt/steadyscrollbar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace qtplatform {

SteadyScrollBar::Look SteadyScrollBar::look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            option.sliderPosition == option.minimum, option.sliderPosition == option.maximum};
}

void SteadyScrollBar::sliderChange(SliderChange change) {
    if (shown_ && *shown_ == look()) return;
    QScrollBar::sliderChange(change);
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
    shown_ = look();
    QScrollBar::paintEvent(event);
}

}  // namespace qtplatform
