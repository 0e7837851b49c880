#include <QScrollBar>

#include <climits>

#include <gtest/gtest.h>

#include "platform/scrollbar.h"
#include "qt/scrollbarlink.h"

// A bar longer than an int counts is shown in coarser steps, and what the user does still
// reaches every part of it.
TEST(ScrollBarLink, ABarBeyondTheRangeOfAnInt) {
    platform::ScrollBar bar;
    QScrollBar scrollbar(Qt::Vertical);
    QScrollBar* widget = &scrollbar;
    new qtplatform::ScrollBarLink(bar, widget);  // owned by the widget
    bar.setPageSize(400);
    bar.setIncrement(64);
    bar.setRange(10'000'000'000);
    bar.setPosition(5'000'000'000);
    EXPECT_LE(widget->maximum(), INT_MAX);
    EXPECT_NEAR(double(widget->value()) / widget->maximum(), 0.5, 1e-6);

    widget->setValue(widget->maximum());  // the thumb let go at the end
    EXPECT_GT(bar.position(), bar.maximum() - 64);
    const auto before = bar.position() - 10'000;
    bar.setPosition(before);
    widget->triggerAction(QAbstractSlider::SliderSingleStepSub);  // one arrow click
    EXPECT_LE(bar.position(), before - 64);
    EXPECT_GT(bar.position(), before - 3 * 64);
}
