#pragma once

#include <QWidget>

#include "platform/window.h"

namespace qtplatform {

class FormHandlers;

// Shows a window's surface and feeds the window its paints, resizes and mouse events. The engine
// also draws on the surface outside paint events, so whoever hands it work calls refresh().
class SurfaceWidget : public QWidget {
    Q_OBJECT
public:
    SurfaceWidget(platform::Window& window, FormHandlers& handlers, QWidget* parent = nullptr);

    // Shows the surface as it is now, after painting what is damaged.
    void refresh() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Shows the pointer the engine chose and the pixels it drew.
    void afterInput();

    platform::Window& window_;
    FormHandlers& handlers_;
};

}  // namespace qtplatform
