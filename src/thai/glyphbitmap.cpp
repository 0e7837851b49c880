/*
 * Turns an atlas glyph into a bitmap by filling it with paper, then setting just the ink pixels.
 */
#include "thai/glyphbitmap.h"

namespace thai {

platform::Bitmap glyphBitmap(const GlyphImage& glyph, platform::Color ink, platform::Color paper) {
    platform::Bitmap bitmap(glyphWidth, glyphHeight, paper);
    for (int y = 0; y < glyphHeight; ++y)
        for (int x = 0; x < glyphWidth; ++x)
            if (glyph.ink(x, y)) bitmap.setPixel(x, y, ink);
    return bitmap;
}

}  // namespace thai
