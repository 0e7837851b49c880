#include "pdfpage.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace {

int halfEven(double v) { return int(std::nearbyint(v)); }

// The glyph's 12 × 16 pixels at the base level of a cell of the small size, cells and lines
// counted from the margins.
void expectGlyph(const PdfPage& page, const thai::GlyphImage& glyph, int cell, int line) {
    const int x0 = page.left + cell * thai::glyphWidth, y0 = page.top + line * 32 + 10;
    QString drawn, expected;
    int wrong = 0;
    for (int y = 0; y < thai::glyphHeight; ++y) {
        for (int x = 0; x < thai::glyphWidth; ++x) {
            const int gray = page.gray(x0 + x, y0 + y);
            const bool got = gray < 128, want = glyph.ink(x, y);
            // Enlarged without smoothing, every pixel is pure black or pure white.
            const bool crisp = gray == 0 || gray == 255;
            drawn += !crisp ? u'?' : got ? u'#' : u'.';
            expected += want ? u'#' : u'.';
            wrong += got != want || !crisp;
        }
        drawn += u'\n';
        expected += u'\n';
    }
    EXPECT_EQ(wrong, 0) << "cell " << cell << " of line " << line << ", printed:\n"
                        << drawn.toStdString() << "expected:\n" << expected.toStdString();
}

// Every page of `pdf`, first page first, small: enough to tell the pages apart.
QList<QImage> renderAll(const QString& pdf, QString& error) {
    QTemporaryDir dir;
    QProcess renderer;
    renderer.start(QStringLiteral("pdftocairo"),
                   {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("p"))});
    if (!renderer.waitForFinished(60000) || renderer.exitStatus() != QProcess::NormalExit || renderer.exitCode() != 0) {
        error = QStringLiteral("pdftocairo failed on ") + pdf + u' ' + QString::fromLocal8Bit(renderer.readAllStandardError());
        return {};
    }
    // The page numbers in the names are padded to one width, so the names sort as the pages.
    QList<QImage> pages;
    for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("p-*.png")}, QDir::Files, QDir::Name))
        pages << QImage(dir.filePath(name));
    return pages;
}

}  // namespace

QString pageOrder(const QString& printed, const QString& reference) {
    QString error;
    const QList<QImage> pages = renderAll(printed, error), originals = renderAll(reference, error);
    if (!error.isEmpty()) return error;
    QStringList order;
    for (const QImage& page : pages) {
        const qsizetype index = originals.indexOf(page);
        order << (index < 0 ? QStringLiteral("?") : QString::number(index + 1));
    }
    return order.join(u' ');
}

PdfPage PdfPage::render(const QString& pdf, const QPrinter& device, int screenDpi) {
    PdfPage page;
    const int scale = std::max(1, halfEven(double(device.logicalDpiY()) / screenDpi));
    const double dpi = double(device.logicalDpiY()) / scale;
    const QString prefix = QFileInfo(pdf).dir().filePath(QStringLiteral("page"));
    // pdftocairo rather than pdftoppm: it puts a pixel-aligned image down pixel for pixel, where
    // pdftoppm resamples it by a fraction of a pixel and blurs every edge.
    QProcess renderer;
    renderer.start(QStringLiteral("pdftocairo"),
                   {QStringLiteral("-r"), QString::number(dpi, 'f', 4), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                    prefix});
    if (!renderer.waitForFinished(60000) || renderer.exitStatus() != QProcess::NormalExit || renderer.exitCode() != 0) {
        page.error = QStringLiteral("pdftocairo (poppler-utils, from scripts/setup-deps.sh) failed on ") + pdf + u' ' +
                     renderer.errorString() + u' ' + QString::fromLocal8Bit(renderer.readAllStandardError());
        return page;
    }
    page.image = QImage(prefix + QStringLiteral(".png"));
    if (page.image.isNull()) {
        page.error = QStringLiteral("no image from pdftocairo");
        return page;
    }
    const QPointF corner = device.pageLayout().paintRect(QPageLayout::Point).topLeft() * dpi / 72;
    page.originx = int(std::lround(corner.x()));
    page.originy = int(std::lround(corner.y()));
    const int width = halfEven(double(device.width()) / scale), height = halfEven(double(device.height()) / scale);
    page.left = width / 10;
    page.top = height / 20;
    return page;
}

int PdfPage::gray(int x, int y) const { return qGray(image.pixel(originx + x, originy + y)); }

bool PdfPage::inkLeftOfMargin() const {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < originx + left; ++x)
            if (qGray(image.pixel(x, y)) != 255) return true;
    return false;
}

void expectSample(const PdfPage& page, const thai::GlyphAtlas& atlas) {
    expectGlyph(page, atlas.image(0xA1 - 0xA0), 0, 0);
    expectGlyph(page, atlas.image(0xA2 - 0xA0), 1, 0);
    EXPECT_FALSE(page.inkLeftOfMargin());
}

std::string numberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        for (char digit : std::to_string(i)) text += char(0xF0 + (digit - '0'));  // Thai digits
        text += "\r\n";
    }
    return text;
}
