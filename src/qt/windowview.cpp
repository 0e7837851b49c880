/*
 * Joins an engine window to Qt widgets: the constructor wires the canvas, the surface widget and
 * the scroll bars together, and the Host calls are passed on to Qt or to the warning box.
 */
#include "qt/windowview.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLayout>
#include <QScrollBar>

#include "qt/scrollbarlink.h"
#include "qt/steadyscrollbar.h"
#include "qt/surfacewidget.h"
#include "qt/warningbox.h"

namespace qtplatform {

// The surface widget takes a reference to window_, which is declared earlier and so already
// constructed.
WindowView::WindowView(FormHandlers& handlers, WarningBox& warnings, QWidget* parent)
    : QWidget(parent),
      warnings_(warnings),
      surface_(new SurfaceWidget(window_, handlers, this)),
      hbar_(new SteadyScrollBar(Qt::Horizontal, this)),
      vbar_(new SteadyScrollBar(Qt::Vertical, this)) {
    window_.canvas().rasterizer = &rasterizer_;
    window_.onSurfaceChanged = [this](const platform::Rect& r) { surface_->showArea(r); };
    new ScrollBarLink(window_.horzScrollBar(), hbar_);
    new ScrollBarLink(window_.vertScrollBar(), vbar_);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(surface_, 0, 0);
    grid->addWidget(vbar_, 0, 1);
    grid->addWidget(hbar_, 1, 0);
}

// Qualified, because window() in this class returns the engine's window and not the top-level
// widget.
std::string WindowView::caption() const { return QWidget::window()->windowTitle().toStdString(); }

void WindowView::setCaption(const std::string& text) { QWidget::window()->setWindowTitle(QString::fromStdString(text)); }

void WindowView::processMessages() { QCoreApplication::processEvents(); }

void WindowView::warning(const std::string& text) { warnings_.showWarning(text); }

void WindowView::refresh() { surface_->refresh(); }

void WindowView::layOut() {
    // Activating the layout first gives surface_ its real size, which the next line passes on.
    layout()->activate();
    window_.resize(surface_->width(), surface_->height());
}

}  // namespace qtplatform
