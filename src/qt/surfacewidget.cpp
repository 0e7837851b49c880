#include "qt/surfacewidget.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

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
    // The surface's own pixels, not a copy of them.
    const QImage image(reinterpret_cast<const uchar*>(surface.row(0)), surface.width(), surface.height(),
                       surface.width() * int(sizeof(platform::Color)), QImage::Format_RGB32);
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), image, r);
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
