/*
 * Paints the about window's logo into an image in memory and returns it as a pixmap. The flag
 * fills the left 56 pixels; the rest holds the name above three glyphs taken from the built-in
 * atlas. The glyphs are scaled bitmaps, while the name is drawn with a system font.
 */
#include "app/aboutlogo.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <initializer_list>
#include <utility>

#include "qt/bitmapimage.h"
#include "thai/atlas.h"
#include "thai/glyphbitmap.h"

namespace {

constexpr int logoWidth = 192, logoHeight = 64;
constexpr int flagWidth = 56;
constexpr int glyphScale = 2;
constexpr QRgb red = 0xFFFF0000, white = 0xFFFFFFFF, navy = 0xFF000080, black = 0xFF000000;

// The bands run 11 + 11 + 20 + 11 + 11 = 64, the full logoHeight.
void drawFlag(QPainter& painter) {
    int top = 0;
    for (const auto& [color, height] : {std::pair{red, 11}, {white, 11}, {navy, 20}, {white, 11}, {red, 11}}) {
        painter.fillRect(0, top, flagWidth, height, QColor::fromRgb(color));
        top += height;
    }
}

// The glyph's ink in navy, each pixel a square of glyphScale, over what is already there.
void drawGlyph(QPainter& painter, const thai::GlyphImage& glyph, int left, int top) {
    // The mask drops the alpha byte: 0xFF000080 becomes 0x000080.
    const QImage image = qtplatform::bitmapImage(thai::glyphBitmap(glyph, navy & RGB_MASK), platform::clWhite);
    painter.drawImage(QRect(left, top, image.width() * glyphScale, image.height() * glyphScale), image);
}

}  // namespace

QPixmap kanvelaLogo() {
    QImage image(logoWidth, logoHeight, QImage::Format_RGB32);
    image.fill(white);
    QPainter painter(&image);
    drawFlag(painter);

    QFont face(QStringLiteral("DejaVu Sans"));
    face.setStyleHint(QFont::SansSerif);
    face.setBold(true);
    // A size in pixels keeps the name in its 30-pixel box whatever the screen's resolution.
    face.setPixelSize(22);
    painter.setFont(face);
    painter.setPen(QColor::fromRgb(black));
    const QRect nameBox(flagWidth, 0, logoWidth - flagWidth, 30);
    painter.drawText(nameBox, Qt::AlignCenter, QStringLiteral("KANVELA"));

    // "Thai" in Thai: sara ai maimalai, tho thahan, yo yak.
    const thai::GlyphAtlas atlas = thai::GlyphAtlas::builtin();
    const int step = thai::glyphWidth * glyphScale;
    // Half of the width left over beside the three glyphs goes before the first, which centres
    // them right of the flag.
    int left = flagWidth + (logoWidth - flagWidth - 3 * step) / 2;
    // The atlas counts from code 0xA0, so 0xE4 is image 68.
    for (const int code : {0xE4, 0xB7, 0xC2}) {
        drawGlyph(painter, atlas.image(code - 0xA0), left, 30);
        left += step;
    }
    painter.end();
    return QPixmap::fromImage(image);
}
