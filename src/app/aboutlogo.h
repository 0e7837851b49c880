#pragma once

#include <QPixmap>

// The program's logo for the about window, 192 × 64: the Thai flag's stripes, the name, and the
// word "Thai" in the editor's own glyphs.
QPixmap kanvelaLogo();
