#pragma once

#include "platform/bitmap.h"
#include "thai/atlas.h"

namespace thai {

// `glyph` as a 12 × 16 bitmap: its ink in `ink`, the rest in `paper`.
platform::Bitmap glyphBitmap(const GlyphImage& glyph, platform::Color ink = platform::clBlack,
                             platform::Color paper = platform::clWhite);

}  // namespace thai
