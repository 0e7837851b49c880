#pragma once

#include <vector>

#include <QFont>

#include "platform/font.h"

namespace qtplatform {

// Draws the window fonts with installed faces: "Fixedsys" with a fixed-pitch face, any other
// name with fontconfig's match for it ("Courier New" gives Liberation Mono). Glyphs are
// drawn without smoothing, at the largest pixel size whose line fits the character cell.
class FontRasterizer : public platform::FontRasterizer {
public:
    platform::GlyphMask render(const platform::Font& font, std::uint8_t ch) override;

    // The face and size that draw `font`.
    const QFont& face(const platform::Font& font);

private:
    struct Face {
        platform::Font font;
        QFont qfont;
    };
    std::vector<Face> faces_;
};

}  // namespace qtplatform
