#include "qt/surfacewidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

#include "qt/formhandlers.h"
#include "qt/keytranslation.h"

namespace qtplatform {

namespace {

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

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    window_.paintPending();
    platform::Bitmap& surface = window_.surface();
    if (surface.width() == 0 || surface.height() == 0) return;
    const QImage image(reinterpret_cast<const uchar*>(surface.row(0)), surface.width(), surface.height(),
                       surface.width() * int(sizeof(platform::Color)), QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(event->rect(), image, event->rect());
    // A paint may ask for another, as when it moves a scroll position to a whole line.
    if (!window_.damaged().empty()) update();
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
