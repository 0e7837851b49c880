#pragma once

#include <QImage>

#include <optional>

#include "platform/bitmap.h"

namespace qtplatform {

// The bitmap as an opaque image; given `clear`, as an image with an alpha channel in which the
// pixels of that colour are see-through.
QImage bitmapImage(const platform::Bitmap& bitmap, std::optional<platform::Color> clear = std::nullopt);

}  // namespace qtplatform
