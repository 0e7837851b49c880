#pragma once

#include <QIcon>

// The 16 × 16 input-mode icons.
QIcon thaiIcon();     // the Thai layout: the flag's stripes
QIcon abcIcon();      // the Latin layout: A B C on yellow
QIcon kanvelaIcon();  // Thai on A..Z: A B C above the stripes
