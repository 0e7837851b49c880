#include "qt/surfacewidget.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>
#include <optional>

#include "qt/formhandlers.h"
#include "qt/keytranslation.h"

namespace qtplatform {

namespace {

QRect qrect(const platform::Rect& r) { return {r.left, r.top, r.width(), r.height()}; }

std::optional<platform::MouseButton> mouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return platform::MouseButton::Left;
    case Qt::RightButton: return platform::MouseButton::Right;
    case Qt::MiddleButton: return platform::MouseButton::Middle;
    default: return std::nullopt;
    }
}

// Formats whose 32-bit pixels are the surface's colours unchanged: a painter draws the surface
// into them by copying its bytes.
bool holdsColorsAsTheyAre(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

SurfaceWidget::SurfaceWidget(platform::Window& window, FormHandlers& handlers, QWidget* parent)
    : QWidget(parent), window_(window), handlers_(handlers) {
    // Every pixel comes from the surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::IBeamCursor);
}

void SurfaceWidget::refresh() {
    showArea(window_.canvas().takeDrawn());
    if (afterWork) afterWork();
}

void SurfaceWidget::showArea(const platform::Rect& r) {
    const platform::Rect area = r.united(window_.damaged());
    if (!area.empty()) update(qrect(area));
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    window_.paintPending();
    const platform::Bitmap& surface = window_.surface();
    if (surface.width() == 0 || surface.height() == 0) return;
    if (!copyToImage(event->region())) {
        // The surface's own pixels, not a copy of them.
        const QImage image(reinterpret_cast<const uchar*>(surface.row(0)), surface.width(), surface.height(),
                           surface.width() * int(sizeof(platform::Color)), QImage::Format_RGB32);
        QPainter painter(this);
        for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), image, r);
    }
    // A paint may draw outside the area it shows, as when it takes the cursor away, or ask for
    // another, as when it moves a scroll position to a whole line.
    const QRegion more = (QRegion(qrect(window_.canvas().takeDrawn())) - event->region()) + qrect(window_.damaged());
    if (!more.isEmpty()) update(more);
    // Qt's X11 backing store shares its image with the X server, and before painting over pixels
    // it handed over it waits for the server to have read them: a round trip between the next key
    // and its pixels. Waiting right after this paint's flush takes it off that way.
    static const bool sharesWithServer = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!sharesWithServer) return;
    if (flushed_.isEmpty())
        QMetaObject::invokeMethod(this, &SurfaceWidget::releaseSharedPixels, Qt::QueuedConnection);
    flushed_ += event->region().translated(mapTo(window(), QPoint()));
}

bool SurfaceWidget::copyToImage(const QRegion& region) {
    // A paint through the backing store goes to its image; a grab or a render goes elsewhere.
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (!device || device->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(device);
    if (image->devicePixelRatio() != 1 || !holdsColorsAsTheyAre(image->format())) return false;
    const platform::Bitmap& surface = window_.surface();
    const QRect bounds = QRect(0, 0, surface.width(), surface.height()) & image->rect().translated(offset);
    uchar* bits = image->bits();
    for (const QRect& area : region) {
        const QRect r = area & bounds;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(bits + std::size_t(y - offset.y()) * image->bytesPerLine() +
                            std::size_t(r.left() - offset.x()) * sizeof(platform::Color),
                        surface.row(y) + r.left(), std::size_t(r.width()) * sizeof(platform::Color));
    }
    return true;
}

void SurfaceWidget::releaseSharedPixels() {
    // Beginning a paint of what was flushed makes the backing store wait; nothing is painted.
    QBackingStore* store = backingStore();
    if (store && !flushed_.isEmpty()) {
        store->beginPaint(flushed_);
        store->endPaint();
    }
    flushed_ = QRegion();
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
    window_.resize(width(), height());
    update();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    if (const auto button = mouseButton(event->button())) {
        const QPoint p = event->position().toPoint();
        handlers_.FormMouseDown(*button, shiftState(event->modifiers(), event->buttons()), p.x(), p.y());
        afterInput();
    }
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    handlers_.FormMouseMove(shiftState(event->modifiers(), event->buttons()), p.x(), p.y());
    afterInput();
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (const auto button = mouseButton(event->button())) {
        const QPoint p = event->position().toPoint();
        handlers_.FormMouseUp(*button, shiftState(event->modifiers(), event->buttons()), p.x(), p.y());
        afterInput();
    }
}

void SurfaceWidget::afterInput() {
    setCursor(window_.pointer == platform::Pointer::Drag ? Qt::DragMoveCursor : Qt::IBeamCursor);
    refresh();
}

}  // namespace qtplatform
