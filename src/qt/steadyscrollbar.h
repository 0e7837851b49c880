#pragma once

#include <QRect>
#include <QScrollBar>
#include <QStyle>

#include <optional>

class QStyleOptionSlider;

namespace qtplatform {

// A scroll bar that repaints only where its thumb moved: in a long text a line more or a page
// further moves the thumb by less than a pixel, and the bar would be drawn anew for nothing on
// every such key. It draws itself with plain fills in the style's layout, as a short text moves
// the thumb on every line and the style's gradients cost far more than the edit.
class SteadyScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect thumb() const;
    // The strip between two places of an end of the thumb, with the end line beside either.
    QRect between(int a, int b) const;
    QStyle::SubControl partAt(const QPoint& pos) const;
    QRect partRect(const QStyleOptionSlider& option, QStyle::SubControl part) const;

    std::optional<QRect> shown_;  // the thumb as last painted
    QStyle::SubControl pressed_ = QStyle::SC_None, hovered_ = QStyle::SC_None;
    bool pointerOnPressed_ = false;  // a held arrow shows pressed only under the pointer
};

}  // namespace qtplatform
