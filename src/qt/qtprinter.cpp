#include "qt/qtprinter.h"

#include <QFile>

#include "qt/bitmapimage.h"

namespace qtplatform {

void QtPrinter::BeginDoc() {
    printing_ = painter_.begin(&printer_);
    page_ = 1;
    if (!printing_) return;
    // Each page pixel becomes a block of printer dots, exactly, and stays lossless in a PDF.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setRenderHint(QPainter::LosslessImageRendering, true);
}

void QtPrinter::EndDoc() {
    if (!printing_) return;
    printing_ = false;
    painter_.end();
}

void QtPrinter::NewPage() {
    if (printing_ && printer_.newPage()) ++page_;
}

void QtPrinter::Abort() {
    if (!printing_) return;
    printing_ = false;
    printer_.abort();
    painter_.end();
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

int QtPrinter::PageWidth() const { return printer_.width(); }

int QtPrinter::PageHeight() const { return printer_.height(); }

int QtPrinter::dpiY() const { return printer_.logicalDpiY(); }

void QtPrinter::setTitle(const std::string& title) { printer_.setDocName(QString::fromStdString(title)); }

void QtPrinter::drawPage(const platform::Bitmap& page, int scale) {
    if (!printing_) return;
    painter_.drawImage(QRect(0, 0, page.width() * scale, page.height() * scale), bitmapImage(page));
}

}  // namespace qtplatform
