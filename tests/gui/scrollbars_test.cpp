#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "qt/surfacewidget.h"
#include "qt/windowview.h"
#include "recordingeditor.h"

namespace {

// The view and window are reached through shown, so it has to be declared first.
struct ScrollBars : ::testing::Test {
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;
    QScrollBar* hbar = editor.view()->horzScrollBar();
    QScrollBar* vbar = editor.view()->vertScrollBar();
    platform::Window& window = editor.view()->window();
};

TEST_F(ScrollBars, FollowTheEngineAfterNewText) {
    const int w = editor.view()->surface()->width(), h = editor.view()->surface()->height();
    ASSERT_EQ(window.clientWidth(), w);
    ASSERT_EQ(window.clientHeight(), h);
    const int pagecols = w / 12, pagelines = h / 32;
    EXPECT_EQ(editor.memo.pagecols, pagecols);
    EXPECT_EQ(editor.memo.pagelines, pagelines);

    EXPECT_TRUE(hbar->isVisible());
    EXPECT_TRUE(vbar->isVisible());
    EXPECT_FALSE(hbar->hasTracking());
    EXPECT_FALSE(vbar->hasTracking());
    // The maximum leaves out the part in view: with w = 600, pagecols is 50 and it is (50 + 1024)
    // * 12 - 600 = 12288.
    EXPECT_EQ(hbar->maximum(), (pagecols + 1024) * 12 - w);
    EXPECT_EQ(vbar->maximum(), (1 + pagelines + 1) * 32 - h);
    EXPECT_EQ(hbar->singleStep(), 12);
    EXPECT_EQ(vbar->singleStep(), 32);
    EXPECT_EQ(hbar->pageStep(), w);
    EXPECT_EQ(vbar->pageStep(), h);
    EXPECT_EQ(hbar->value(), 0);
    EXPECT_EQ(vbar->value(), 0);
}

TEST_F(ScrollBars, ThumbScrollsWhenReleasedAndThePaintMovesItToAWholeLine) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "line\r\n";
    editor.memo.lines.setText(text);
    ASSERT_EQ(vbar->maximum(), (100 + editor.memo.pagelines + 1) * 32 - window.clientHeight());

    // With tracking off, a held thumb leaves the value at 0 until it is released.
    vbar->setSliderDown(true);
    vbar->setSliderPosition(40);
    EXPECT_EQ(vbar->value(), 0);
    EXPECT_EQ(window.vertScrollBar().position(), 0);
    vbar->setSliderDown(false);
    EXPECT_EQ(window.vertScrollBar().position(), 40);

    EXPECT_TRUE(QTest::qWaitFor([&] { return vbar->value() == 32 && window.damaged().empty(); }, 2000));
    EXPECT_EQ(window.vertScrollBar().position(), 32);
    EXPECT_EQ(editor.memo.topline, 1);
}

TEST_F(ScrollBars, ArrowsAndTheEngineMoveBothBars) {
    hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(window.horzScrollBar().position(), 12);
    hbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(window.horzScrollBar().position(), 12 + window.clientWidth());

    editor.memo.gotopos(0, 2000);
    const int leftcol = editor.memo.leftcol;
    EXPECT_GT(leftcol, 0);
    EXPECT_EQ(hbar->value(), leftcol * 12);
    EXPECT_EQ(window.horzScrollBar().position(), leftcol * 12);
}

}  // namespace
