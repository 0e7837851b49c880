// The windows on a screen that may be too small for them: each one's frame lies within the
// screen's available area, or starts at its edge where it is too big for it. ctest runs these
// also on a 1280x800 screen at twice the scale, where the editor is taller than the screen.
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/aboutwindow.h"
#include "app/editorwindow.h"
#include "app/findwindow.h"
#include "app/forms.h"
#include "app/gotolinedialog.h"
#include "app/messagebox.h"
#include "app/virtualkeyboard.h"
#include "qstringprinter.h"
#include "qt/screenfit.h"

namespace {

// Points and rectangles as failing checks show them: other tests print them as bytes.
std::string text(const QPoint& p) { return std::to_string(p.x()) + ',' + std::to_string(p.y()); }
std::string text(const QRect& r) {
    return text(r.topLeft()) + ' ' + std::to_string(r.width()) + 'x' + std::to_string(r.height());
}

TEST(Fitted, MovesAFrameOntoTheAreaOrToItsTopLeftEdge) {
    const QRect area(100, 30, 640, 400);
    struct Case {
        const char* what;
        QRect frame, expected;
    };
    const Case cases[] = {
        {"inside stays", {200, 100, 300, 200}, {200, 100, 300, 200}},
        {"filling it exactly stays", area, area},
        {"past the right and bottom edges comes back", {600, 300, 300, 200}, {440, 230, 300, 200}},
        {"above and left of it comes down and right", {-50, -14, 300, 200}, {100, 30, 300, 200}},
        {"too tall starts at the top, even from below", {200, 100, 300, 454}, {200, 30, 300, 454}},
        {"too tall starts at the top, from above", {200, -27, 300, 454}, {200, 30, 300, 454}},
        {"too wide starts at the left, from the right", {500, 100, 700, 200}, {100, 100, 700, 200}},
        {"too big both ways", {-10, -10, 1000, 1000}, {100, 30, 1000, 1000}},
    };
    for (const Case& c : cases) EXPECT_EQ(text(qtplatform::fitted(c.frame, area)), text(c.expected)) << c.what;
}

QRect available(const QWidget& window) { return window.screen()->availableGeometry(); }

// Each axis the frame fits is within the area, and centred on it when asked; an axis it does not
// fit starts at the area's edge.
void expectOnScreen(const QWidget& window, bool centred) {
    const QRect area = available(window), frame = window.frameGeometry();
    SCOPED_TRACE(window.objectName().toStdString() + " frame " + text(frame) + " on " + text(area));
    struct Axis {
        int start, length, areaStart, areaLength;
    };
    for (const Axis& a : {Axis{frame.left(), frame.width(), area.left(), area.width()},
                          Axis{frame.top(), frame.height(), area.top(), area.height()}}) {
        if (a.length > a.areaLength) {
            EXPECT_EQ(a.start, a.areaStart);
            continue;
        }
        EXPECT_GE(a.start, a.areaStart);
        EXPECT_LE(a.start + a.length, a.areaStart + a.areaLength);
        if (centred) {
            EXPECT_LE(std::abs(2 * (a.start - a.areaStart) + a.length - a.areaLength), 2);
        }
    }
}

void showAndWait(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << window.objectName().toStdString();
    QCoreApplication::processEvents();
}

struct WindowsOnScreen : ::testing::Test {
    WindowsOnScreen() {
        createforms();
        // The size the test run asked for, so that a run meant for a small screen cannot pass on
        // another one.
        const QString expected = qEnvironmentVariable("KANVELA_TEST_SCREEN");
        const QSize size = QGuiApplication::primaryScreen()->availableGeometry().size();
        if (!expected.isEmpty()) {
            EXPECT_EQ(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), expected);
        }
    }
    ~WindowsOnScreen() override { destroyforms(); }
};

TEST_F(WindowsOnScreen, TheProgramsWindowsAreCentredOnTheirScreenAndTheDialogsLieOnIt) {
    for (QWidget* window : std::initializer_list<QWidget*>{fkanvela, Fthaivk, fabout, fmsgbox}) {
        showAndWait(*window);
        expectOnScreen(*window, true);
    }
    fkanvela->activateWindow();
    QTest::keyClick(fkanvela, Qt::Key_H, Qt::ControlModifier);
    ASSERT_NE(fkanvela->findwindow, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fkanvela->findwindow));
    expectOnScreen(*fkanvela->findwindow, false);

    GoToLineDialog gotoline(1, 10, fkanvela);
    showAndWait(gotoline);
    expectOnScreen(gotoline, false);
}

TEST_F(WindowsOnScreen, AWindowMovedOffTheScreenStaysThereUntilItIsShownAgain) {
    showAndWait(*Fthaivk);
    const QRect area = available(*Fthaivk);
    Fthaivk->move(area.topLeft() - QPoint(40, 30));
    QCoreApplication::processEvents();
    // A move while shown is the user's (offscreen puts the frame two pixels from where it was asked).
    const QPoint moved = Fthaivk->frameGeometry().topLeft();
    EXPECT_LT(moved.x(), area.left());
    EXPECT_LT(moved.y(), area.top());

    Fthaivk->hide();
    showAndWait(*Fthaivk);
    EXPECT_EQ(text(Fthaivk->frameGeometry().topLeft()), text(area.topLeft()))
        << "back on the screen, not centred again";
}

TEST_F(WindowsOnScreen, TheQuestionBoxIsCentredEachTimeItIsShown) {
    showAndWait(*fmsgbox);
    fmsgbox->move(available(*fmsgbox).topLeft());
    fmsgbox->hide();
    showAndWait(*fmsgbox);
    expectOnScreen(*fmsgbox, true);
}

}  // namespace
