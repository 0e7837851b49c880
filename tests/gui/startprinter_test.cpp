#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/editorwindow.h"
#include "app/forms.h"
#include "app/qtdialogs.h"

namespace {

struct StartPrinter : ::testing::Test {
    StartPrinter() { createforms(); }
    ~StartPrinter() override { destroyforms(); }
};

// The printer is made only when first asked for; the engine's pages still go to the one that the
// print dialog set up, at its page size.
TEST_F(StartPrinter, TheEnginePrintsOnThePrinterThatThePrintDialogSetsUp) {
    QPrinter& device = qtdialogs->printer();
    EXPECT_EQ(&qtdialogs->printer(), &device);
    const QTemporaryDir dir;
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    platform::Printer& printer = fkanvela->memo.host().printer();
    for (const QPageSize::PageSizeId size : {QPageSize::A5, QPageSize::A3}) {
        device.setPageSize(QPageSize(size));
        EXPECT_EQ(printer.PageWidth(), device.width());
        EXPECT_EQ(printer.PageHeight(), device.height());
    }
    EXPECT_GT(device.width(), 0);
    EXPECT_EQ(printer.dpiY(), device.logicalDpiY());
}

}  // namespace
