#pragma once

#include <QFont>

// The small sans-serif face of the program's dialog windows, 11 pixels high.
inline QFont dialogFont() {
    QFont face(QStringLiteral("MS Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(11);
    return face;
}
