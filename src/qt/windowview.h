#pragma once

#include <QWidget>

#include "platform/window.h"
#include "qt/fontrasterizer.h"
#include "qt/systemclipboard.h"

class QScrollBar;

namespace qtplatform {

class FormHandlers;
class SurfaceWidget;

// A window's client area as the engine sees it: the surface, with the two scroll bars beside it,
// always shown, and the desktop's clipboard.
class WindowView : public QWidget {
    Q_OBJECT
public:
    explicit WindowView(FormHandlers& handlers, QWidget* parent = nullptr);

    platform::Window& window() { return window_; }
    SurfaceWidget* surface() const { return surface_; }
    QScrollBar* horzScrollBar() const { return hbar_; }
    QScrollBar* vertScrollBar() const { return vbar_; }

    // Shows what the engine drew; call after handing it any work.
    void refresh();

    // Lays out the children and gives the window its client size now, ahead of the first
    // resize event, which comes only when the widget is shown.
    void layOut();

private:
    platform::Window window_{0, 0};
    FontRasterizer rasterizer_;
    SystemClipboard clipboard_;
    SurfaceWidget* surface_;
    QScrollBar* hbar_;
    QScrollBar* vbar_;
};

}  // namespace qtplatform
