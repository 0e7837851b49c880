/*
 * Turns a byte into a mask of ink by drawing its character with Qt into a small image and reading
 * the pixels back. render asks face for the font, which makeFace builds once for each name, weight
 * and height and faces_ then keeps. The cell is as wide as the character's advance and as high as
 * the platform font asks.
 */
#include "qt/fontrasterizer.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "thai/tis620.h"

namespace qtplatform {

namespace {

QFont makeFace(const platform::Font& font) {
    QFont f;
    const QString name = QString::fromStdString(font.name);
    if (name.compare(QLatin1String("fixedsys"), Qt::CaseInsensitive) == 0)
        f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    else
        f.setFamilies({name});
    // Without smoothing the drawn pixels come out black or white, which suits a mask of one ink
    // value per pixel.
    f.setStyleHint(QFont::TypeWriter, QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    f.setFixedPitch(true);
    f.setBold(font.bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    // The largest size whose ascent and descent fit the cell.
    for (int size = std::max(font.height, 1); size > 1; --size) {
        // Tries sizes downward from the cell height, since a face's ascent plus descent can exceed
        // its pixel size; the first that fits is the largest.
        f.setPixelSize(size);
        if (QFontMetrics(f).height() <= font.height) break;
    }
    return f;
}

// The window's font is the Thai code page's: its punctuation at 0x80..0x9F shows as what it is,
// every other byte as its Latin-1 character.
QChar fontCharacter(std::uint8_t byte) {
    // A byte in this range without a Thai code page character falls through to Latin-1.
    if (byte >= 0x80 && byte < 0xA0)
        if (const auto ch = thai::tis620ToUnicode(byte)) return QChar(char16_t(*ch));
    return QChar(char16_t{byte});
}

}  // namespace

const QFont& FontRasterizer::face(const platform::Font& font) {
    auto it = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) {
        // Colour is left out of the comparison, as it does not affect the face; fonts that differ
        // in colour share an entry.
        return f.font.name == font.name && f.font.bold == font.bold && f.font.height == font.height;
    });
    if (it == faces_.end()) it = faces_.insert(faces_.end(), Face{font, makeFace(font)});
    // The reference points into a vector, so it holds until a call that adds another face.
    return it->qfont;
}

platform::GlyphMask FontRasterizer::render(const platform::Font& font, std::uint8_t ch) {
    const QFont& f = face(font);
    const QFontMetrics metrics(f);
    const QChar character = fontCharacter(ch);
    int advance = metrics.horizontalAdvance(character);
    // A character with no advance of its own gets the width of a space, so that it still has a
    // cell to be drawn in.
    if (advance <= 0) advance = metrics.horizontalAdvance(QLatin1Char(' '));

    platform::GlyphMask mask;
    mask.width = advance;
    mask.height = std::max(font.height, 0);
    mask.ink.assign(std::size_t(mask.width) * mask.height, 0);
    // A cell of no height or width has nothing to draw, and is returned before an image is made
    // for it.
    if (mask.ink.empty()) return mask;

    QImage image(mask.width, mask.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        painter.setFont(f);
        painter.setPen(Qt::black);
        // drawText places the baseline at y, so the ascent puts the top of the line on row 0.
        painter.drawText(0, metrics.ascent(), QString(character));
    }
    for (int y = 0; y < mask.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < mask.width; ++x)
            mask.ink[std::size_t(y) * mask.width + x] = qGray(row[x]) < 128 ? 1 : 0;
    }
    return mask;
}

}  // namespace qtplatform
