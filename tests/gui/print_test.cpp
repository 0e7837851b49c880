/*
 * Tests the print command from the click on the menu item to the printed result, with fake dialogs
 * giving the answers. One fixture prints on a test printer that counts jobs begun, ended and
 * aborted; the other prints through Qt into a PDF file, whose rendered pages are compared. A test
 * first queues an answer in dialogs.printing and then calls PrintselClick, which returns when the
 * job is over. Whatever has to happen during a job must therefore be posted before that call.
 */
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "../unit/engine/testprinter.h"
#include "app/printcommand.h"
#include "fakedialogs.h"
#include "pdfpage.h"
#include "qstringprinter.h"
#include "qt/qtprinter.h"
#include "recordingeditor.h"

namespace {

using testing_support::TestPrinter;

// The editor with its print command answered by fake dialogs and printing on a test printer.
struct PrintCommand : ::testing::Test {
    // The reference below binds to a member of shown, so shown has to be declared first.
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    FakeDialogs dialogs;
    TestPrinter printer{1200, 1600, 96};

    PrintCommand() {
        editor.dialogs = &dialogs;
        connectprinting(editor, printer);
    }
    void setText(const std::string& text) { editor.memo.lines.setText(text); }
};

}  // namespace

TEST_F(PrintCommand, PrintsTheRangeChosenInTheDialogAndNothingWhenCancelled) {
    setText("first line\r\nsecond");
    // No answer has been queued, which the fake dialogs treat as a cancelled dialog.
    editor.PrintselClick();  // cancelled
    EXPECT_EQ(printer.begun, 0);

    dialogs.printing = {PrintRange::Selection};
    editor.PrintselClick();  // no selection to print
    EXPECT_EQ(printer.begun, 0);

    editor.memo.gotopos(0, 6);
    editor.memo.selstart();
    editor.memo.gotopos(1, 3);
    editor.memo.selextend();
    dialogs.printing = {PrintRange::Selection};
    editor.PrintselClick();
    EXPECT_EQ(printer.begun, 1);
    EXPECT_EQ(editor.memo.printlines.text(), "line\r\nsec\r\n");

    dialogs.printing = {PrintRange::All};
    editor.PrintselClick();
    EXPECT_EQ(printer.begun, 2);
    // The last line comes out with a line end although the text set above has none after "second".
    EXPECT_EQ(editor.memo.printlines.text(), "first line\r\nsecond\r\n");
}

TEST_F(PrintCommand, CaptionShowsThePageWhileItIsSentThenComesBack) {
    const QString caption = editor.windowTitle();
    QString whileSent;
    // The caption has to be caught from inside the job, since it is back to the old one when
    // PrintselClick returns.
    printer.onPage = [&] { whileSent = editor.windowTitle(); };
    dialogs.printing = {PrintRange::All};
    editor.PrintselClick();
    EXPECT_EQ(whileSent, QStringLiteral("Printing page 1 - ESC to break"));
    EXPECT_EQ(editor.windowTitle(), caption);
}

TEST_F(PrintCommand, WhileItRunsEscAbortsAndASecondPrintIsRefused) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line\r\n";
    setText(text);
    // Two answers are queued although one print should ask. A second command that got through
    // would take the other answer, and the size checked below would be 0 instead of 1.
    dialogs.printing = {PrintRange::All, PrintRange::All};
    // Both arrive while the first line is being printed.
    QTimer::singleShot(0, &editor, [&] { editor.PrintselClick(); });
    // The event must come from new, because postEvent takes ownership and the event queue deletes
    // it.
    QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    editor.PrintselClick();

    EXPECT_EQ(printer.begun, 1);
    EXPECT_EQ(dialogs.printing.size(), 1u);  // the second command asked nothing
    EXPECT_EQ(printer.aborted, 1);
    EXPECT_EQ(printer.ended, 0);
    EXPECT_TRUE(printer.pages.empty());
    EXPECT_FALSE(editor.memo.printing());
}

TEST_F(PrintCommand, ClosingTheWindowStopsARunningPrint) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line\r\n";
    setText(text);
    // With the text marked as saved, closing has no unsaved change to ask about.
    editor.memo.marksaved();
    dialogs.printing = {PrintRange::All};
    // The close request waits in the event queue until the running print lets events through.
    QTimer::singleShot(0, &editor, [&] { editor.close(); });
    editor.PrintselClick();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(printer.aborted, 1);
    EXPECT_FALSE(editor.memo.printing());
}

TEST_F(PrintCommand, PaperTooSmallIsAWarning) {
    TestPrinter tiny(200, 30, 96);
    // Connects the command to this test's own printer, which takes the place of the fixture's.
    connectprinting(editor, tiny);
    dialogs.printing = {PrintRange::All};
    editor.PrintselClick();
    EXPECT_EQ(dialogs.warnings, QStringList{QStringLiteral("Paper too small. No printing")});
    EXPECT_TRUE(tiny.pages.empty());
    // A job that produced no page is still ended, so the printer is not left with an open job.
    EXPECT_EQ(tiny.ended, 1);
}

namespace {

// The editor printing through the program's own Qt printer into a PDF file.
struct PrintToPdf : ::testing::Test {
    // The order of the members matters: editor refers into shown, and printer is built on device.
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    FakeDialogs dialogs;
    QTemporaryDir dir;
    QPrinter device{QPrinter::HighResolution};
    qtplatform::QtPrinter printer{device};

    PrintToPdf() {
        editor.dialogs = &dialogs;
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(dir.filePath(QStringLiteral("text.pdf")));
        // A printable area that starts on a whole pixel of the rendering, as a printer's would.
        device.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        connectprinting(editor, printer);
        // This answers one print. A test that prints again has to queue another answer first.
        dialogs.printing = {PrintRange::All};
    }
};

}  // namespace

TEST_F(PrintToPdf, TheFirstGlyphLandsAtTheLeftMarginPixelForPixel) {
    editor.memo.lines.setText(sampleText);
    editor.PrintselClick();

    const PdfPage page = PdfPage::render(device.outputFileName(), device, editor.logicalDpiY());
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    expectSample(page, shown.keyboard.atlas);
}

TEST_F(PrintToPdf, ThePageTakesThePaperAndOrientationChosen) {
    // The paper is changed after the printer was connected, so this also checks that the layout is
    // read at print time.
    device.setPageSize(QPageSize(QPageSize::A5));
    device.setPageOrientation(QPageLayout::Landscape);
    editor.memo.lines.setText(sampleText);
    editor.PrintselClick();

    const PdfPage page = PdfPage::render(device.outputFileName(), device, editor.logicalDpiY());
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    // A5 across: 210 mm wide, 148 mm high.
    EXPECT_NEAR(double(page.image.width()) / page.image.height(), 210.0 / 148, 0.01);
    expectSample(page, shown.keyboard.atlas);
}

TEST_F(PrintToPdf, EscLeavesNoFile) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line\r\n";
    editor.memo.lines.setText(text);
    QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    editor.PrintselClick();

    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(QFile::exists(device.outputFileName()));
}

TEST_F(PrintToPdf, TheFileHoldsTheCopiesInTheOrderAsked) {
    editor.memo.lines.setText(numberedLines(70));
    const QString reference = device.outputFileName();
    editor.PrintselClick();
    // Comparing the file with itself proves that it has three pages and that no two look alike. If
    // pages 1 and 2 were equal, both would be found as 1 and the result would start "1 1".
    ASSERT_EQ(pageOrder(reference, reference), "1 2 3");

    struct Case {
        int copies;
        bool collate, reverse;
        const char* pages;
    };
    // Reversing turns the page order round, and collating decides whether whole sets or single
    // pages repeat. Three uncollated copies in reverse thus give page 3 three times, then page 2,
    // then page 1.
    const Case cases[] = {
        {1, true, true, "3 2 1"},
        {2, true, false, "1 2 3 1 2 3"},
        {2, false, false, "1 1 2 2 3 3"},
        {2, true, true, "3 2 1 3 2 1"},
        {3, false, true, "3 3 3 2 2 2 1 1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " copies, collate " << c.collate << ", reverse " << c.reverse);
        // The copies go to a file of their own, so that the reference stays as it was for the
        // comparison.
        device.setOutputFileName(dir.filePath(QStringLiteral("copies.pdf")));
        device.setCopyCount(c.copies);
        device.setCollateCopies(c.collate);
        device.setPageOrder(c.reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        dialogs.printing = {PrintRange::All};
        editor.PrintselClick();
        EXPECT_EQ(pageOrder(device.outputFileName(), reference), c.pages);
    }
}
