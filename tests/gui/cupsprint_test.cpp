#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include "app/printcommand.h"
#include "fakedialogs.h"
#include "pdfpage.h"
#include "privatecups.h"
#include "qt/qtprinter.h"
#include "recordingeditor.h"

namespace {

// Set for the copy of this program that prints: the directory of the private scheduler.
constexpr const char* schedulerVariable = "KANVELA_TEST_CUPS_DIR";

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Prints the sample through the editor's Print command and the program's Qt printer on the
// private scheduler's queue, then reads back what the queue received.
void printOnTheQueue(const QString& scheduler) {
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    FakeDialogs dialogs;
    editor.dialogs = &dialogs;
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(QString::fromLatin1(PrivateCups::queue));
    ASSERT_TRUE(device.isValid());
    ASSERT_EQ(device.outputFormat(), QPrinter::NativeFormat);
    qtplatform::QtPrinter printer(device);
    connectprinting(editor, printer);
    editor.setWindowTitle(QStringLiteral("sample.txt-KANVELA"));

    editor.memo.lines.setText(sampleText);
    dialogs.printing = {PrintRange::All};
    editor.PrintselClick();

    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(PrivateCups::title(scheduler)) && !deadline.hasExpired()) QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(PrivateCups::title(scheduler))) << "no job arrived:\n"
                                                               << PrivateCups::log(scheduler).toStdString();
    EXPECT_EQ(readAll(PrivateCups::title(scheduler)).toStdString(), "");
    const PdfPage page = PdfPage::render(PrivateCups::document(scheduler), device, editor.logicalDpiY());
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    expectSample(page, shown.keyboard.atlas);
}

}  // namespace

TEST(PrintToCups, AQueueReceivesThePagesUnderAnEmptyTitle) {
    if (qEnvironmentVariableIsSet(schedulerVariable)) {
        printOnTheQueue(qEnvironmentVariable(schedulerVariable));
        return;
    }
    PrivateCups cups;
    if (!cups.error.isEmpty()) GTEST_SKIP() << cups.error.toStdString();
    // CUPS clients read the scheduler's address once per process, so the printing runs in a fresh
    // copy of this program that is told the private one.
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
