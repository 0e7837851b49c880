#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "qt/steadyscrollbar.h"

namespace {

// The bar as the user sees it, beside where the style says its parts are (where a click lands).
struct ShownBar : qtplatform::SteadyScrollBar {
    explicit ShownBar(Qt::Orientation o) : SteadyScrollBar(o) {
        setRange(0, 1000);
        setPageStep(100);
        resize(o == Qt::Vertical ? QSize(14, 300) : QSize(300, 14));
        show();
    }
    QRect part(QStyle::SubControl c) const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, c, this);
    }
    QImage shown() { return grab().toImage(); }
    // The run of the thumb's colour along the middle of the bar through the thumb's centre.
    std::pair<int, int> thumbRun() {
        const QImage image = shown();
        const bool vertical = orientation() == Qt::Vertical;
        const QPoint centre = part(QStyle::SC_ScrollBarSlider).center();
        const auto at = [&](int along) {
            return vertical ? image.pixel(centre.x(), along) : image.pixel(along, centre.y());
        };
        const int c = vertical ? centre.y() : centre.x(), end = vertical ? image.height() : image.width();
        int first = c, last = c;
        while (first > 0 && at(first - 1) == at(c)) --first;
        while (last + 1 < end && at(last + 1) == at(c)) ++last;
        return {first, last};
    }
};

std::pair<int, int> along(const QRect& r, Qt::Orientation o) {
    return o == Qt::Vertical ? std::pair{r.top(), r.bottom()} : std::pair{r.left(), r.right()};
}

TEST(SteadyScrollBar, DrawsTheThumbWhereTheStylePutsItAsItMoves) {
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        ShownBar bar(o);
        for (int value : {0, 450, 1000}) {
            bar.setValue(value);
            const QRect thumb = bar.part(QStyle::SC_ScrollBarSlider);
            EXPECT_EQ(bar.thumbRun(), along(thumb, o)) << "orientation " << o << " value " << value;
        }
    }
}

// What reached the screen after the bar repainted only where the thumb's ends moved is what a
// whole repaint shows.
TEST(SteadyScrollBar, RepaintsWhereTheThumbMovedAsAWholeRepaintWould) {
    const std::vector<std::function<void(QScrollBar&)>> changes = {
        [](QScrollBar& b) { b.setMaximum(1100); },  // the far end moves
        [](QScrollBar& b) { b.setValue(300); },     // both move
        [](QScrollBar& b) { b.setMaximum(50); },    // grows to most of the bar
        [](QScrollBar& b) { b.setValue(0); },       // back to the start
        [](QScrollBar& b) { b.setValue(50); },      // on to the end
    };
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        ShownBar bar(o);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        const auto onScreen = [&] {
            QCoreApplication::processEvents();
            return bar.screen()->grabWindow(bar.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        onScreen();
        for (std::size_t i = 0; i < changes.size(); ++i) {
            changes[i](bar);
            EXPECT_EQ(onScreen(), bar.shown().convertToFormat(QImage::Format_RGB32))
                << "orientation " << o << " change " << i;
        }
    }
}

TEST(SteadyScrollBar, AnArrowShowsPressedWhileHeld) {
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        ShownBar bar(o);
        bar.setValue(500);
        const QRect arrow = bar.part(QStyle::SC_ScrollBarAddLine);
        const QImage rest = bar.shown().copy(arrow);
        QTest::mousePress(&bar, Qt::LeftButton, {}, arrow.center());
        EXPECT_NE(bar.shown().copy(arrow), rest) << "orientation " << o;
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, arrow.center());
        EXPECT_EQ(bar.shown().copy(arrow), rest) << "orientation " << o;
    }
}

}  // namespace
