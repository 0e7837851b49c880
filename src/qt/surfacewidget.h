#pragma once

#include <QRegion>
#include <QWidget>

#include <functional>

#include "platform/window.h"

namespace qtplatform {

class FormHandlers;

// Shows a window's surface and feeds the window its paints, resizes and mouse events. The engine
// also draws on the surface outside paint events, so whoever hands it work calls refresh(). Only
// pixels that were drawn or are damaged are copied to the screen.
class SurfaceWidget : public QWidget {
    Q_OBJECT
public:
    SurfaceWidget(platform::Window& window, FormHandlers& handlers, QWidget* parent = nullptr);

    // Shows what was drawn on the surface since the last refresh, after painting what is damaged.
    void refresh();
    // Shows these pixels of the surface as they are then, after painting what is damaged.
    void showArea(const platform::Rect& r);

    // Called by refresh(), so after each piece of work the window was handed.
    std::function<void()> afterWork;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Shows the pointer the engine chose and the pixels it drew.
    void afterInput();
    // Copies the region's pixels of the surface into the image this paint goes to, as drawing
    // them with a painter would, without setting one up; false when the paint goes elsewhere or
    // the image keeps its pixels in another form.
    bool copyToImage(const QRegion& region);
    // Waits, after a flush, until the X server has read the pixels it was handed.
    void releaseSharedPixels();

    platform::Window& window_;
    FormHandlers& handlers_;
    QRegion flushed_;  // painted since the last releaseSharedPixels(), in the top level's coordinates
};

}  // namespace qtplatform
