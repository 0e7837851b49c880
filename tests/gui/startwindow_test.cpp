/*
 * Checks the state the program starts in: first the windows as created, still hidden, then the
 * editor once shown and painted. The fixture builds the global windows before each test and
 * destroys them after it, so neither test sees what the other changed. The first test reads fields
 * and the objects wired together, the second the pixels that the paint produced.
 */
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/aboutwindow.h"
#include "app/editorwindow.h"
#include "app/forms.h"
#include "app/messagebox.h"
#include "app/qtdialogs.h"
#include "app/virtualkeyboard.h"
#include "qt/surfacewidget.h"
#include "qt/qtprinter.h"
#include "qt/systemclipboard.h"
#include "qt/windowview.h"

namespace {

// QIcon has no comparison of its own, so icons are compared as 16 by 16 images in one common pixel
// format.
QImage iconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32); }

struct ProgramStart : ::testing::Test {
    ProgramStart() { createforms(); }
    ~ProgramStart() override { destroyforms(); }
};

TEST_F(ProgramStart, CreatesTheFourWindowsHiddenWithTheEditorSetUp) {
    // An assertion that stops the test, as the lines below dereference these pointers.
    ASSERT_TRUE(fkanvela && Fthaivk && fmsgbox && fabout);
    // The engine draws with the atlas that the keyboard window owns, not with a copy, so that
    // window has to outlive its use. The two image lists hold as many entries as the atlas.
    EXPECT_EQ(fkanvela->memo.atlas, &Fthaivk->atlas);
    EXPECT_EQ(Fthaivk->atlas.count(), 96);
    EXPECT_EQ(Fthaivk->ImageList1.size(), 96);
    EXPECT_EQ(Fthaivk->Thaiimage.size(), 96);
    for (const QWidget* w : std::initializer_list<const QWidget*>{fkanvela, Fthaivk, fmsgbox, fabout})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();

    EXPECT_EQ(fkanvela->windowTitle(), QStringLiteral("noname.txt-KANVELA"));
    EXPECT_EQ(fkanvela->apptitle, fkanvela->windowTitle());
    EXPECT_EQ(iconImage(fkanvela->windowIcon()), iconImage(fkanvela->abcicon));
    EXPECT_NE(iconImage(fkanvela->abcicon), iconImage(fkanvela->thaiicon));
    EXPECT_NE(iconImage(fkanvela->abcicon), iconImage(fkanvela->kanvelaicon));
    EXPECT_EQ(fkanvela->size(), QSize(615, 454));

    EXPECT_EQ(double(fkanvela->factor), 40.0);
    EXPECT_EQ(fkanvela->textname, QStringLiteral("noname.txt"));
    EXPECT_EQ(fkanvela->dicname, QStringLiteral("noname.dic"));
    EXPECT_FALSE(fkanvela->thaikbd || fkanvela->azmode || fkanvela->dicchanged);
    EXPECT_TRUE(fkanvela->dictionary.isEmpty());
    EXPECT_EQ(fkanvela->SaveDialog.filter, QStringLiteral("Textfiles|*.txt|Dictionaries|*.dic|Documents|*.doc|All files|*.*"));
    EXPECT_EQ(fkanvela->SaveDialog.defaultExt, QStringLiteral("txt"));

    const engine::tm& memo = fkanvela->memo;
    // An empty text still counts one line, which is the empty string.
    EXPECT_EQ(memo.lines.count(), 1);
    EXPECT_EQ(memo.lines[0], "");
    EXPECT_FALSE(memo.modified());
    EXPECT_EQ(memo.scale, 1);
    EXPECT_EQ(memo.selcolor, platform::clYellow);
    EXPECT_FALSE(memo.hardret);
    const qtplatform::SurfaceWidget* surface = fkanvela->view()->surface();
    // The engine's client size has to match the drawing surface even before the window is first
    // shown.
    EXPECT_EQ(memo.clientw, surface->width());
    // Questions go to the real boxes, copies to the desktop's clipboard.
    EXPECT_TRUE(qtdialogs && fkanvela->dialogs == qtdialogs);
    // The casts tell which implementation is behind the host's interface; they give null for
    // another one.
    EXPECT_TRUE(dynamic_cast<qtplatform::SystemClipboard*>(&memo.host().clipboard()));
    EXPECT_TRUE(dynamic_cast<qtplatform::QtPrinter*>(&memo.host().printer()));
    EXPECT_EQ(memo.clienth, surface->height());
}

TEST_F(ProgramStart, ShownEditorPaintsOneEmptyLineWithTheCursorAndBothScrollBars) {
    fkanvela->show();
    // Waits for the window system to expose the window, since the paint needs the event loop to
    // run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fkanvela));
    qtplatform::SurfaceWidget* surface = fkanvela->view()->surface();
    EXPECT_TRUE(fkanvela->view()->horzScrollBar()->isVisible());
    EXPECT_TRUE(fkanvela->view()->vertScrollBar()->isVisible());
    EXPECT_EQ(surface->cursor().shape(), Qt::IBeamCursor);

    // What is on screen is the surface after its paint: white, with the cursor's underline
    // on row 26 of the first cell.
    const QImage shown = surface->grab().toImage();
    // The underline is one pixel high: columns 0 to 10 are black on row 26, while rows 25 and 27
    // are white at column 5. The point (300, 200) stands for the blank area away from the cursor.
    for (int x = 0; x <= 10; ++x) EXPECT_EQ(shown.pixel(x, 26), 0xFF000000u) << x;
    EXPECT_EQ(shown.pixel(5, 25), 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(5, 27), 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(300, 200), 0xFFFFFFFFu);
    // No damage left means that the paint has dealt with all that was marked for redrawing.
    EXPECT_TRUE(fkanvela->view()->window().damaged().empty());
}

}  // namespace
