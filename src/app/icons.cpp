/*
 * Paints the program's small pictures pixel by pixel, so that no image files are needed. Each icon
 * starts from a blank 16 × 16 image, is filled from the top down by bands of stripes or letters,
 * and is turned into a QIcon at the end. The bands of an icon must add up to 16 rows, because
 * nothing else sets the pixels.
 */
#include "app/icons.h"

#include <QImage>
#include <QPixmap>

#include <array>
#include <initializer_list>
#include <utility>

namespace {

constexpr int iconSize = 16;
constexpr QRgb red = 0xFFFF0000, white = 0xFFFFFFFF, navy = 0xFF000080, blue = 0xFF0000FF, yellow = 0xFFFFFF00,
               black = 0xFF000000;

// Letters three pixels wide and five high.
constexpr std::array<const char*, 5> letterA{".#.", "#.#", "###", "#.#", "#.#"};
constexpr std::array<const char*, 5> letterB{"##.", "#.#", "##.", "#.#", "##."};
constexpr std::array<const char*, 5> letterC{".##", "#..", "#..", "#..", ".##"};

// Covers left to left + width - 1 and top to top + height - 1. Nothing is clipped, so the caller
// keeps the rectangle inside the image.
void fillRect(QImage& image, int left, int top, int width, int height, QRgb color) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) image.setPixel(x, y, color);
}

void fillRows(QImage& image, int top, int height, QRgb color) { fillRect(image, 0, top, iconSize, height, color); }

// Red, white, blue, white, red from `top` down; the blue stripe twice as high as the others.
void drawStripes(QImage& image, int top, std::initializer_list<std::pair<QRgb, int>> stripes) {
    // `top` is this function's own copy and moves down by each stripe's height, so the list's
    // order is the order on the icon.
    for (const auto& [color, height] : stripes) {
        fillRows(image, top, height, color);
        top += height;
    }
}

// A, B and C in black on a yellow band.
void drawLetters(QImage& image, int top, int height) {
    fillRows(image, top, height, yellow);
    // Centres the five rows in the band, rounding up the page: a height of 16 gives an offset of
    // 5, a height of 8 gives 1.
    const int y0 = top + (height - 5) / 2;
    int x0 = 2;
    for (const auto* letter : {&letterA, &letterB, &letterC}) {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                if ((*letter)[std::size_t(y)][x] == '#') image.setPixel(x0 + x, y0 + y, black);
        // Three pixels of letter and one of gap: the letters start at columns 2, 6 and 10, and the
        // last ends at column 12.
        x0 += 4;
    }
}

QIcon toIcon(const QImage& image) { return QIcon(QPixmap::fromImage(image)); }

// The pixels are uninitialised until drawn over.
QImage blank() { return QImage(iconSize, iconSize, QImage::Format_RGB32); }

}  // namespace

QIcon thaiIcon() {
    QImage image = blank();
    // 3 + 2 + 6 + 2 + 3 fills the 16 rows.
    drawStripes(image, 0, {{red, 3}, {white, 2}, {navy, 6}, {white, 2}, {red, 3}});
    return toIcon(image);
}

QIcon abcIcon() {
    QImage image = blank();
    drawLetters(image, 0, iconSize);
    return toIcon(image);
}

QIcon kanvelaIcon() {
    QImage image = blank();
    drawLetters(image, 0, 8);
    // The lower half: 2 + 1 + 2 + 1 + 2 makes the 8 rows left under the letters.
    drawStripes(image, 8, {{red, 2}, {white, 1}, {navy, 2}, {white, 1}, {red, 2}});
    return toIcon(image);
}

QPixmap exclamationPicture() {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(yellow);
    fillRect(image, 14, 4, 4, 18, blue);   // the stroke
    fillRect(image, 14, 25, 4, 4, blue);   // the dot
    return QPixmap::fromImage(image);
}
