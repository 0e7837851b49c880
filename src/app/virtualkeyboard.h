#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

#include "qt/formhandlers.h"
#include "thai/atlas.h"

// The virtual keyboard window. It also holds the glyph atlas, which the engine reads through it,
// so it exists from start to end, hidden until shown.
class TFthaivk : public QWidget, public qtplatform::FormHandlers {
    Q_OBJECT
public:
    TFthaivk();

    void FormCreate();

    thai::GlyphAtlas atlas;
    // The atlas as images for the window's buttons: black glyphs on white, and the same on
    // a transparent ground.
    QList<QImage> ImageList1;
    QList<QImage> Thaiimage;
};
