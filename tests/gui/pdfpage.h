#pragma once

#include <QImage>
#include <QPrinter>
#include <QString>

#include "thai/atlas.h"

// The first page of a printed PDF rendered by poppler at one pixel per page-bitmap pixel, with
// where the page bitmap and its margins lie on it.
struct PdfPage {
    // Renders `pdf`, printed through `device` from a screen of `screenDpi`.
    static PdfPage render(const QString& pdf, const QPrinter& device, int screenDpi);

    QString error;  // why there is no image
    QImage image;
    int originx = 0, originy = 0;  // the page bitmap's top left corner on the image
    int left = 0, top = 0;         // its left and top margins

    // The grey level at a pixel of the page bitmap.
    int gray(int x, int y) const;
    bool inkLeftOfMargin() const;
};

// What the real printouts print: two cells, the second with marks above it.
inline constexpr const char* sampleText = "\xA1\xA2\xD4\xE8";

// The sample's glyphs, pixel for pixel, at the left margin of the first printed line.
void expectSample(const PdfPage& page, const thai::GlyphAtlas& atlas);
