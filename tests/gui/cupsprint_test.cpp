#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include "app/printcommand.h"
#include "fakedialogs.h"
#include "pdfpage.h"
#include "privatecups.h"
#include "qstringprinter.h"
#include "qt/qtprinter.h"
#include "recordingeditor.h"

namespace {

// Set for the copy of this program that prints: the directory of the private scheduler.
constexpr const char* schedulerVariable = "KANVELA_TEST_CUPS_DIR";

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The editor printing the whole text through its Print command and the program's Qt printer.
struct Printing {
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    FakeDialogs dialogs;

    Printing() {
        editor.dialogs = &dialogs;
        editor.setWindowTitle(QStringLiteral("sample.txt-KANVELA"));
    }
    void print(QPrinter& device, const std::string& text) {
        qtplatform::QtPrinter printer(device);
        connectprinting(editor, printer);
        editor.memo.lines.setText(text);
        dialogs.printing = {PrintRange::All};
        editor.PrintselClick();
    }
};

// The private scheduler's queue, set up as its print dialog leaves a QPrinter.
void selectQueue(QPrinter& device) {
    device.setPrinterName(QString::fromLatin1(PrivateCups::queue));
    ASSERT_TRUE(device.isValid());
    ASSERT_EQ(device.outputFormat(), QPrinter::NativeFormat);
}

// Prints on the queue and waits until the job is done.
void printOnTheQueue(Printing& printing, QPrinter& device, const std::string& text, const QString& scheduler) {
    QFile::remove(PrivateCups::title(scheduler));
    printing.print(device, text);
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(PrivateCups::title(scheduler)) && !deadline.hasExpired()) QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(PrivateCups::title(scheduler))) << "no job arrived:\n"
                                                               << PrivateCups::log(scheduler).toStdString();
}

// Runs the current test again in a fresh copy of this program that prints on a private
// scheduler: CUPS clients read the scheduler's address once per process.
void runOnAPrivateQueue() {
    PrivateCups cups;
    if (!cups.error.isEmpty()) GTEST_SKIP() << cups.error.toStdString();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), cups.socket());
    env.insert(QString::fromLatin1(schedulerVariable), cups.directory());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(test->test_suite_name()),
                                                           QString::fromLatin1(test->name()))});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the printing copy did not end";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    EXPECT_TRUE(QFile::exists(PrivateCups::document(cups.directory())));  // the copy did print
}

}  // namespace

TEST(PrintToCups, AQueueReceivesThePagesUnderAnEmptyTitle) {
    if (!qEnvironmentVariableIsSet(schedulerVariable)) return runOnAPrivateQueue();
    const QString scheduler = qEnvironmentVariable(schedulerVariable);
    Printing printing;
    QPrinter device(QPrinter::HighResolution);
    selectQueue(device);
    printOnTheQueue(printing, device, sampleText, scheduler);

    EXPECT_EQ(readAll(PrivateCups::title(scheduler)).toStdString(), "");
    const PdfPage page = PdfPage::render(PrivateCups::document(scheduler), device, printing.editor.logicalDpiY());
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    expectSample(page, printing.shown.keyboard.atlas);
}

TEST(PrintToCups, TheQueueIsAskedForTheCopiesAndTheOrder) {
    if (!qEnvironmentVariableIsSet(schedulerVariable)) return runOnAPrivateQueue();
    const QString scheduler = qEnvironmentVariable(schedulerVariable);
    const std::string text = numberedLines(70);
    Printing printing;
    QPrinter device(QPrinter::HighResolution);
    selectQueue(device);
    // The same pages in a file, first page first, to tell the queue's pages by.
    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(QDir(scheduler).filePath(QStringLiteral("reference.pdf")));
    file.setPageLayout(device.pageLayout());
    printing.print(file, text);

    struct Case {
        int copies;
        bool collate, reverse;
        QStringList asked, notAsked;
    };
    const Case cases[] = {
        {2, true, true, {"copies=2", "Collate", "outputorder=reverse"}, {}},
        {3, false, false, {"copies=3"}, {"Collate", "outputorder=reverse"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " copies, collate " << c.collate << ", reverse " << c.reverse);
        device.setCopyCount(c.copies);
        device.setCollateCopies(c.collate);
        device.setPageOrder(c.reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        printOnTheQueue(printing, device, text, scheduler);
        // The queue makes the copies and puts the pages in order: it gets them once, as they are.
        EXPECT_EQ(pageOrder(PrivateCups::document(scheduler), file.outputFileName()), "1 2 3");
        const QStringList options = readAll(PrivateCups::options(scheduler)).split(u' ');
        for (const QString& option : c.asked) EXPECT_TRUE(options.contains(option)) << option.toStdString();
        for (const QString& option : c.notAsked) EXPECT_FALSE(options.contains(option)) << option.toStdString();
    }
}
