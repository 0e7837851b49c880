// The floor of a key through Qt's X path: one widget that answers each key press with one fill,
// of a glyph-sized rectangle or, with --whole, of the whole area of the editor's text, as a page
// down repaints it. It does nothing else, so what a key costs here is Qt's own way from the X
// server to the window and back.
#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

class KeyWindow : public QWidget {
public:
    explicit KeyWindow(bool whole) : whole_(whole) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(601, 421);
    }

protected:
    void keyPressEvent(QKeyEvent*) override {
        dark_ = !dark_;
        if (whole_) update();
        else update(cell);
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QColor colour = dark_ ? Qt::black : Qt::white;
        if (whole_) {
            painter.fillRect(rect(), colour);
            return;
        }
        // The first paint and an expose cover more than the cell a key updates.
        if (event->rect() != cell) painter.fillRect(rect(), Qt::white);
        painter.fillRect(cell, colour);
    }

private:
    static constexpr QRect cell{10, 10, 12, 16};
    bool whole_;
    bool dark_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool whole = argc > 1 && std::strcmp(argv[1], "--whole") == 0;
    KeyWindow window(whole);
    window.show();
    return app.exec();
}
