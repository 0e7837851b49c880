#include "qt/windowview.h"

#include <QGridLayout>
#include <QLayout>
#include <QScrollBar>

#include "qt/scrollbarlink.h"
#include "qt/steadyscrollbar.h"
#include "qt/surfacewidget.h"

namespace qtplatform {

WindowView::WindowView(FormHandlers& handlers, QWidget* parent)
    : QWidget(parent),
      surface_(new SurfaceWidget(window_, handlers, this)),
      hbar_(new SteadyScrollBar(Qt::Horizontal, this)),
      vbar_(new SteadyScrollBar(Qt::Vertical, this)) {
    window_.canvas().rasterizer = &rasterizer_;
    window_.clipboard = &clipboard_;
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

void WindowView::refresh() { surface_->refresh(); }

void WindowView::layOut() {
    layout()->activate();
    window_.resize(surface_->width(), surface_->height());
}

}  // namespace qtplatform
