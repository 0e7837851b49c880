#include "app/virtualkeyboard.h"

namespace {

QImage glyphImage(const thai::GlyphImage& glyph, QImage::Format format, QRgb paper) {
    QImage image(thai::glyphWidth, thai::glyphHeight, format);
    for (int y = 0; y < thai::glyphHeight; ++y)
        for (int x = 0; x < thai::glyphWidth; ++x) image.setPixel(x, y, glyph.ink(x, y) ? 0xFF000000 : paper);
    return image;
}

}  // namespace

TFthaivk::TFthaivk() {
    setObjectName(QStringLiteral("Fthaivk"));
    setWindowTitle(QStringLiteral("Thai virtual keyboard"));
    // Closing the editor ends the program, whether or not this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    FormCreate();
}

void TFthaivk::FormCreate() {
    atlas = thai::GlyphAtlas::builtin();
    for (int i = 0; i < atlas.count(); ++i) {
        ImageList1.append(glyphImage(atlas.image(i), QImage::Format_RGB32, 0xFFFFFFFF));
        Thaiimage.append(glyphImage(atlas.image(i), QImage::Format_ARGB32, 0x00FFFFFF));
    }
}
