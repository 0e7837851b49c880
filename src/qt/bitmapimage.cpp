/*
 * Copies a bitmap row by row into a Qt image, turning the unused top byte of each colour into
 * alpha.
 */
#include "qt/bitmapimage.h"

namespace qtplatform {

QImage bitmapImage(const platform::Bitmap& bitmap, std::optional<platform::Color> clear) {
    QImage image(bitmap.width(), bitmap.height(), clear ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const platform::Color* pixels = bitmap.row(y);
        // An empty `clear` equals no pixel, so everything becomes opaque. A matching pixel keeps
        // its zero top byte, which is alpha 0.
        for (int x = 0; x < bitmap.width(); ++x) row[x] = pixels[x] == clear ? pixels[x] : 0xFF000000u | pixels[x];
    }
    return image;
}

}  // namespace qtplatform
