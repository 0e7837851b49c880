/*
 * Checks that the screen agrees with what the engine drew, and that no more is painted than a
 * change needs. The fixture loads a long text and filters the paint events of the drawing surface
 * and the vertical bar into two logs. A test sends input, lets the event loop settle, then reads
 * the logs or counts the pixels that differ between a grab of the window and the engine's surface.
 * The last test uses a bare view without an editor and a paint handler of its own.
 */
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qt/surfacewidget.h"
#include "qt/warningbox.h"
#include "qt/windowview.h"
#include "recordingeditor.h"

namespace {

// The paints a widget gets and the area they cover.
struct PaintLog : QObject {
    int paints = 0;
    QRegion painted;
    // Returning false lets the event go on to the widget, so logging a paint does not stop it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    void forget() {
        paints = 0;
        painted = {};
    }
};

// The members build on one another in this order. The logs come last, so they are destroyed before
// the widgets they watch, and Qt removes an event filter when its object dies.
struct Repaint : ::testing::Test {
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;
    QWidget* surface = editor.view()->surface();
    QScrollBar* vbar = editor.view()->vertScrollBar();
    platform::Window& window = editor.view()->window();
    PaintLog surfacePaints, barPaints;

    // Twenty thousand lines: a line more or less moves the thumb by less than a pixel.
    Repaint() {
        std::string text;
        for (int i = 0; i < 20000; ++i) text += "\xA1\xD4\xE8\xA7\xD2 line " + std::to_string(i) + "\r\n";
        editor.memo.lines.setText(text);
        editor.view()->refresh();
        surface->installEventFilter(&surfacePaints);
        vbar->installEventFilter(&barPaints);
        // The first paints of the new text are used up here; a test that counts paints still has
        // to call forget() after its own preparation.
        settle();
    }

    // Runs the event loop until it paints no more.
    void settle() {
        // The loop makes at least one pass and ends after the first pass that adds no paint. With
        // 3 paints logged and 2 more in the first pass, 5 differs from 3, so a second pass runs;
        // if that adds none, the loop ends.
        int seen;
        do {
            seen = surfacePaints.paints + barPaints.paints;
            QCoreApplication::processEvents();
        } while (surfacePaints.paints + barPaints.paints != seen);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&editor, k, modifiers);
        settle();
    }

    // Pixels where what the window shows differs from the surface, or from the vertical bar drawn
    // anew as it is now.
    int stalePixels() {
        // Takes the pixels already on the screen, without asking the widgets to draw, so an area
        // that was not repainted shows up as stale. Widget coordinates index the image directly,
        // which needs one image pixel for each of them.
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(editor.winId()).toImage();
        const QPoint s = surface->mapTo(&editor, QPoint(0, 0));
        int stale = 0;
        for (int y = 0; y < window.clientHeight(); ++y)
            for (int x = 0; x < window.clientWidth(); ++x)
                stale += (screen.pixel(s.x() + x, s.y() + y) & 0xFFFFFFu) != window.surface().pixel(x, y);
        // Unlike the screen grab, grab() makes the bar paint itself, and the filter counts that
        // paint. Checks on barPaints therefore have to come before a call to this method.
        const QImage bar = vbar->grab().toImage();
        const QPoint b = vbar->mapTo(&editor, QPoint(0, 0));
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x) stale += screen.pixel(b.x() + x, b.y() + y) != bar.pixel(x, y);
        return stale;
    }
};

// The steps share one window and run in order, each from the cursor, selection and scroll position
// the last one left: the word step needs the selection made just before it. Every step settles
// before its pixels are compared.
TEST_F(Repaint, TheWindowShowsEverythingTheEngineDrewAfterEachKindOfChange) {
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"typing", [&] { for (Qt::Key k : {Qt::Key_A, Qt::Key_B, Qt::Key_Space, Qt::Key_C}) key(k); }},
        {"Backspace", [&] { key(Qt::Key_Backspace); }},
        {"selecting", [&] { for (int i = 0; i < 3; ++i) key(Qt::Key_Right, Qt::ShiftModifier); }},
        {"a word step that drops the selection", [&] { key(Qt::Key_Right, Qt::ControlModifier); }},
        {"Page Down", [&] { key(Qt::Key_PageDown); }},
        {"scrolling a line at a time", [&] { for (int i = 0; i <= editor.memo.pagelines; ++i) key(Qt::Key_Down); }},
        {"the bar's arrow", [&] {
             vbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
             settle();
         }},
        {"far to the right", [&] {
             key(Qt::Key_End);
             for (int i = 0; i < editor.memo.pagecols + 3; ++i) key(Qt::Key_Right);
         }},
        {"a drag with the mouse", [&] {
             QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(20, 40));
             QTest::mouseMove(surface, QPoint(200, 120));
             QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(200, 120));
             settle();
         }},
        {"the end of the text", [&] { key(Qt::Key_End, Qt::ControlModifier); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(stalePixels(), 0);
    }
}

TEST_F(Repaint, ATypedCharacterShowsItsLineNotTheWholeWindow) {
    editor.memo.gotopos(10000, 3);
    editor.view()->refresh();
    settle();
    surfacePaints.forget();
    barPaints.forget();
    key(Qt::Key_A);
    // The line's own text has no 'a', so finding one shows that the key reached the memo.
    EXPECT_NE(editor.memo.lines[10000].find('a'), std::string_view::npos);
    // Without a paint the region would be empty, its height 0, and the next check would pass for
    // nothing.
    EXPECT_GT(surfacePaints.paints, 0);
    // The bounding rectangle also spans any gap between painted parts, so two small paints far
    // apart fail as well. With a line height of 20, it may be at most 40 high.
    EXPECT_LE(surfacePaints.painted.boundingRect().height(), 2 * editor.memo.lineh);
    EXPECT_EQ(barPaints.paints, 0);
    EXPECT_EQ(stalePixels(), 0);
}

TEST_F(Repaint, TheBarIsDrawnAgainOnlyWhenItsThumbMoves) {
    // One press more than the page has lines brings the cursor to the bottom edge from whichever
    // row it starts on, so the next Down has to scroll.
    for (int i = 0; i <= editor.memo.pagelines; ++i) key(Qt::Key_Down);
    barPaints.forget();
    const int before = vbar->value();
    key(Qt::Key_Down);  // one line further down the text
    // The bar counts in pixels, so one line adds a line height to its value. The value changes
    // while the thumb stays on the same pixel, and this is why no paint is expected.
    EXPECT_EQ(vbar->value(), before + editor.memo.lineh);
    EXPECT_EQ(barPaints.paints, 0);

    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(barPaints.paints, 0);
    EXPECT_EQ(stalePixels(), 0);
}

// A paint may draw outside its area, as the engine does when it takes the cursor away, and may
// ask for another; the window shows both.
TEST(SurfaceRepaint, ShowsWhatAPaintDrewOutsideItsAreaAndPaintsWhatItAskedFor) {
    qtplatform::FormHandlers handlers;
    struct : qtplatform::WarningBox {
        void showWarning(const std::string&) override { ADD_FAILURE() << "no engine here to warn"; }
    } warnings;
    qtplatform::WindowView view(handlers, warnings);
    view.resize(240, 140);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    platform::Window& window = view.window();
    bool asked = false;
    // One fill covers the clip area and one lies outside it. The flag lets only the first paint
    // ask for another; without it each paint would ask again.
    window.onPaint = [&] {
        platform::Canvas& c = window.canvas();
        c.brushColor = platform::clLime;
        c.FillRect(c.clipRect);
        c.FillRect({150, 80, 160, 90});
        if (!asked) window.damage({100, 0, 110, 10});
        asked = true;
    };
    window.damage({0, 0, 10, 10});
    view.refresh();
    // A fixed number of rounds leaves time for the paint that was asked for, and ends even if the
    // view kept on painting.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();

    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(view.winId()).toImage();
    const QPoint s = view.surface()->mapTo(&view, QPoint(0, 0));
    // One point from each area: the one damaged at first, the one drawn outside it, and the one
    // asked for during the paint. Each is checked on the surface and on the screen, which tells a
    // missing drawing from a missing copy.
    for (const QPoint p : {QPoint(5, 5), QPoint(155, 85), QPoint(105, 5)}) {
        SCOPED_TRACE(p.x());
        EXPECT_EQ(window.surface().pixel(p.x(), p.y()), platform::clLime);
        EXPECT_EQ(screen.pixel(s + p) & 0xFFFFFFu, platform::clLime);
    }
    // A point in none of the three areas keeps its white, so the lime found above does not come
    // from a fill of the whole window.
    EXPECT_EQ(screen.pixel(s + QPoint(50, 50)) & 0xFFFFFFu, platform::clWhite);
}

}  // namespace
