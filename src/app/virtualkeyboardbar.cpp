#include "app/virtualkeyboardbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "thai/keytables.h"

namespace {

constexpr int edgeHeight = 2;  // the etched line along the bar's top

}  // namespace

PictureButton::PictureButton(const QList<QIcon>& pictures, int imageIndex, QWidget* parent)
    : QToolButton(parent), pictures_(pictures), index_(imageIndex) {
    setFocusPolicy(Qt::NoFocus);
    // click() and a left press both emit pressed(), once.
    connect(this, &QAbstractButton::pressed, this, &PictureButton::struck);
    nameAfterImage();
}

void PictureButton::setImageIndex(int index) {
    index_ = index;
    nameAfterImage();
    update();
}

// The blank picture, which offers nothing, has an empty name. Qt tells a screen reader of every
// name set, changed or not, and a mouse move over a letter tile sets all eight choices.
void PictureButton::nameAfterImage() {
    const bool inAtlas = index_ >= 0 && index_ < 0x60;
    const QString name = inAtlas ? QString::fromUtf8(thai::padname(std::uint8_t(0xA0 + index_))) : QString();
    if (name != accessibleName()) setAccessibleName(name);
}

// The other mouse buttons strike the button too, which QAbstractButton leaves to the left one.
void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) emit struck();
    QToolButton::mousePressEvent(event);
}

// The picture is looked up when painted, so buttons may be made before the list is filled.
void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (index_ >= 0 && index_ < pictures_.size()) {
        option.icon = pictures_[index_];
        option.iconSize = option.icon.actualSize(size());
    }
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

PictureBar::PictureBar(int rowHeight, QWidget* parent) : QWidget(parent), rowHeight_(rowHeight) {}

void PictureBar::add(QWidget* item) {
    item->setParent(this);
    items_.push_back({item, false});
}

PictureBar::Item& PictureBar::find(const QWidget* widget) {
    return const_cast<Item&>(std::as_const(*this).find(widget));
}

const PictureBar::Item& PictureBar::find(const QWidget* widget) const {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.widget == widget; });
    if (it == items_.end()) throw std::logic_error("not an item of this bar");
    return *it;
}

void PictureBar::setWrap(QWidget* item, bool wrap) { find(item).wrap = wrap; }

bool PictureBar::wrap(const QWidget* item) const { return find(item).wrap; }

void PictureBar::arrange() {
    int x = 0, y = edgeHeight;
    for (const Item& item : items_) {
        item.widget->move(x, y);
        item.widget->setVisible(y + rowHeight_ <= height());
        x += item.widget->width();
        if (item.wrap) {
            x = 0;
            y += rowHeight_;
        }
    }
}

void PictureBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}
