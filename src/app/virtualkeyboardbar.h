#pragma once

#include <QIcon>
#include <QList>
#include <QToolButton>
#include <QWidget>

#include <vector>

// A tool button showing one picture of a list; its image index names its character, and a
// screen reader hears that character's name.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    PictureButton(const QList<QIcon>& pictures, int imageIndex, QWidget* parent);

    int imageIndex() const { return index_; }
    void setImageIndex(int index);

signals:
    // Once for each press of any mouse button, the second of a double click included, and for
    // each click(), which a screen reader's press action calls.
    void struck();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void nameAfterImage();

    const QList<QIcon>& pictures_;
    int index_;
};

// A tool bar that lays its items out in rows, left to right. An item marked to wrap ends its
// row; there is no wrapping by width. Rows that do not fit in the bar's height are hidden.
class PictureBar : public QWidget {
    Q_OBJECT
public:
    PictureBar(int rowHeight, QWidget* parent);

    // Items keep the width they have. Neither adding nor marking an item places any: arrange()
    // does, once the items and their widths and wraps are set.
    void add(QWidget* item);
    void setWrap(QWidget* item, bool wrap);
    bool wrap(const QWidget* item) const;
    void arrange();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Item {
        QWidget* widget;
        bool wrap;
    };
    Item& find(const QWidget* widget);
    const Item& find(const QWidget* widget) const;

    int rowHeight_;
    std::vector<Item> items_;
};
