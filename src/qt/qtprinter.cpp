#include "qt/qtprinter.h"

#include <QFile>
#include <QPrintEngine>

#include <algorithm>

#include "qt/bitmapimage.h"

namespace qtplatform {

namespace {

// Qt's CUPS engine sends the job options kept under this key of its print engine with the job;
// the page order it leaves out, so a reversed job asks the queue for it here.
const auto cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A queue makes the copies and reverses the pages itself; a PDF file is written as it is drawn.
bool toQueue(const QPrinter& printer) { return printer.outputFormat() == QPrinter::NativeFormat; }

}  // namespace

void QtPrinter::BeginDoc() {
    const bool reverse = printer().pageOrder() == QPrinter::LastPageFirst;
    sequence_ = {printer().supportsMultipleCopies() ? 1 : printer().copyCount(), printer().collateCopies(),
                 reverse && !toQueue(printer())};
    held_.clear();
    pagePut_ = false;
    printing_ = painter_.begin(&printer());
    page_ = 1;
    if (!printing_) return;
    // The options go with the job when it ends.
    if (toQueue(printer())) {
        QPrintEngine* engine = printer().printEngine();
        queueOptions_ = engine->property(cupsOptionsKey).toStringList();
        if (reverse)
            engine->setProperty(cupsOptionsKey,
                                queueOptions_ + QStringList{QStringLiteral("outputorder"), QStringLiteral("reverse")});
    }
    // Each page pixel becomes a block of printer dots, exactly, and stays lossless in a PDF.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setRenderHint(QPainter::LosslessImageRendering, true);
}

void QtPrinter::EndDoc() {
    if (!printing_) return;
    printing_ = false;
    if (!sequence_.streams()) {
        for (int index : sequence_.order(int(held_.size()))) {
            const HeldPage& held = held_[index];
            const QByteArray pixels = qUncompress(held.pixels);
            put(QImage(reinterpret_cast<const uchar*>(pixels.constData()), held.size.width(), held.size.height(),
                       QImage::Format_RGB32),
                held.scale);
        }
    }
    finish();
}

void QtPrinter::NewPage() {
    // The device starts its next page when something is put on it.
    if (printing_) ++page_;
}

void QtPrinter::Abort() {
    if (!printing_) return;
    printing_ = false;
    printer().abort();
    finish();
    if (printer().outputFormat() == QPrinter::PdfFormat && !printer().outputFileName().isEmpty())
        QFile::remove(printer().outputFileName());
}

int QtPrinter::PageWidth() const { return printer().width(); }

int QtPrinter::PageHeight() const { return printer().height(); }

int QtPrinter::dpiY() const { return printer().logicalDpiY(); }

void QtPrinter::setTitle(const std::string& title) { printer().setDocName(QString::fromStdString(title)); }

void QtPrinter::drawPage(const platform::Bitmap& page, int scale) {
    if (!printing_) return;
    const QImage image = bitmapImage(page);
    if (sequence_.streams()) {
        for (int copy = 0; copy < std::max(sequence_.copies, 1); ++copy) put(image, scale);
        return;
    }
    // A page of text is mostly white: the fastest compression keeps it small.
    held_.push_back({qCompress(image.constBits(), qsizetype(image.sizeInBytes()), 1), image.size(), scale});
}

void QtPrinter::put(const QImage& image, int scale) {
    if (pagePut_) printer().newPage();
    pagePut_ = true;
    painter_.drawImage(QRect(0, 0, image.width() * scale, image.height() * scale), image);
}

void QtPrinter::finish() {
    held_.clear();
    painter_.end();
    // The job has been handed over; the next one asks for its own order.
    if (toQueue(printer())) printer().printEngine()->setProperty(cupsOptionsKey, queueOptions_);
}

}  // namespace qtplatform
