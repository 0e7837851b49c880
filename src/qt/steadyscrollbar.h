#pragma once

#include <QRect>
#include <QScrollBar>

#include <optional>

namespace qtplatform {

// A scroll bar that repaints only when its thumb moves or reaches an end: in a long text a line
// more or a page further moves the thumb by less than a pixel, and the bar would be drawn anew
// for nothing on every such key.
class SteadyScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QRect thumb;
        bool atStart, atEnd;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    std::optional<Look> shown_;  // as last painted
};

}  // namespace qtplatform
