#include "qt/screenfit.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace qtplatform {

namespace {

int fittedStart(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// Watches its window's showings and the frame the window manager gives it; a user's own moves
// of a shown window are left alone. The frame is known once the window is first exposed: the
// window manager puts it around the window before it maps it, and moves the window in it or not.
class ScreenFit : public QObject {
public:
    ScreenFit(QWidget& window, Placement placement) : QObject(&window), window_(window), placement_(placement) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            watchExposure();
            place();
            break;
        case QEvent::Expose:
            if (watched == exposed_ && frameThickness() != thickness_) place();
            break;
        case QEvent::Hide:
            if (placement_ == Placement::CentredFirst) placement_ = Placement::Kept;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // What the frame adds to the window's size.
    QSize frameThickness() const { return window_.frameGeometry().size() - window_.size(); }

    // The platform window exists once the window is shown; it may be made anew for another showing.
    void watchExposure() {
        QWindow* handle = window_.windowHandle();
        if (!handle || handle == exposed_) return;
        handle->installEventFilter(this);
        exposed_ = handle;
    }

    void place() {
        thickness_ = frameThickness();
        const QScreen* screen = window_.screen();
        if (!screen) return;
        const QRect available = screen->availableGeometry();
        QRect frame = window_.frameGeometry();
        if (placement_ != Placement::Kept) frame.moveCenter(available.center());
        const QPoint to = fitted(frame, available).topLeft();
        if (to != window_.frameGeometry().topLeft()) window_.move(to);
    }

    QWidget& window_;
    Placement placement_;
    QSize thickness_;
    QPointer<QWindow> exposed_;
};

}  // namespace

QRect fitted(QRect frame, const QRect& available) {
    frame.moveTo(fittedStart(frame.left(), frame.width(), available.left(), available.width()),
                 fittedStart(frame.top(), frame.height(), available.top(), available.height()));
    return frame;
}

void keepOnScreen(QWidget& window, Placement placement) { new ScreenFit(window, placement); }

}  // namespace qtplatform
