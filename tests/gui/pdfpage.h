#pragma once

#include <QImage>
#include <QPrinter>
#include <QString>

#include <string>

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

// Which page of the `reference` PDF each page of the `printed` one shows, from 1, as "3 2 1";
// "?" for a page that is none of them. Both are rendered by poppler; if that fails, why.
QString pageOrder(const QString& printed, const QString& reference);

// What the real printouts print: two cells, the second with marks above it.
inline constexpr const char* sampleText = "\xA1\xA2\xD4\xE8";

// Lines numbered in Thai digits from 1, so that no two printed pages look alike; 70 of them fill
// three pages.
std::string numberedLines(int count);

// The sample's glyphs, pixel for pixel, at the left margin of the first printed line.
void expectSample(const PdfPage& page, const thai::GlyphAtlas& atlas);
