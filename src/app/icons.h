#pragma once

#include <QIcon>
#include <QPixmap>

// The 16 × 16 input-mode icons.
QIcon thaiIcon();     // the Thai layout: the flag's stripes
QIcon abcIcon();      // the Latin layout: A B C on yellow
QIcon kanvelaIcon();  // Thai on A..Z: A B C above the stripes

// The question box's 32 × 32 picture: a blue exclamation mark on yellow.
QPixmap exclamationPicture();
