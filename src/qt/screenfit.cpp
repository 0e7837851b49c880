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
// of a shown window are left alone. The window manager frames a window before it maps it, and
// may move it in its frame, resize the frame or do neither; the frame's size is asked of the
// platform window each time, as Qt's widget keeps the first it learnt until the window moves.
class ScreenFit : public QObject {
public:
    ScreenFit(QWidget& window, Placement placement) : QObject(&window), window_(window), placement_(placement) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == handle_) {
            // The platform window has its own showings, which the widget's come before.
            if (type == QEvent::Expose && margins() != margins_) place();
            return false;
        }
        switch (type) {
        case QEvent::Show:
            watchExposure();
            place();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (window_.isVisible() && margins() != margins_) place();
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
    QMargins margins() const { return handle_ ? handle_->frameMargins() : QMargins(); }

    // The platform window exists once the window is shown; it may be made anew for another showing.
    void watchExposure() {
        QWindow* handle = window_.windowHandle();
        if (!handle || handle == handle_) return;
        handle->installEventFilter(this);
        handle_ = handle;
    }

    void place() {
        margins_ = margins();
        const QScreen* screen = window_.screen();
        if (!screen) return;
        const QRect available = screen->availableGeometry();
        const QRect now = window_.geometry().marginsAdded(margins_);
        QRect frame = now;
        if (placement_ != Placement::Kept) frame.moveCenter(available.center());
        // Centred until its frame is known: a frame that changes later, as when the window is
        // restored from maximised, leaves it where it is.
        if (placement_ == Placement::CentredFirst && !margins_.isNull()) placement_ = Placement::Kept;
        const QPoint to = fitted(frame, available).topLeft();
        if (to == now.topLeft()) return;
        // Once the platform window is shown, the widget's own move would add the frame it knew,
        // not the one there now; before, the widget's place is the one the platform window takes.
        if (handle_ && handle_->isVisible()) {
            handle_->setFramePosition(to);
            window_.setAttribute(Qt::WA_Moved);
        } else {
            window_.move(to);
        }
    }

    QWidget& window_;
    Placement placement_;
    QMargins margins_;
    QPointer<QWindow> handle_;
};

}  // namespace

QRect fitted(QRect frame, const QRect& available) {
    frame.moveTo(fittedStart(frame.left(), frame.width(), available.left(), available.width()),
                 fittedStart(frame.top(), frame.height(), available.top(), available.height()));
    return frame;
}

void keepOnScreen(QWidget& window, Placement placement) { new ScreenFit(window, placement); }

}  // namespace qtplatform
