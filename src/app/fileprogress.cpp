#include "app/fileprogress.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

constexpr int steps = 1000;           // of the bar, so that a byte count of any size fits
constexpr qint64 repaintEvery = 40;  // milliseconds between updates of a shown box

// Escape and the window's close button ask to cancel as Cancel does, and never hide the box: it
// stays, modal, until the work is over.
class ProgressBox : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

protected:
    void reject() override { emit canceled(); }
};

}  // namespace

FileProgress::FileProgress(QWidget* window, const QString& label, bool cancellable)
    : window_(window), label_(label), cancellable_(cancellable) {
    running_.start();
}

FileProgress::~FileProgress() {
    if (!box_) return;
    box_.reset();
    QApplication::restoreOverrideCursor();
}

engine::Progress FileProgress::progress() {
    return [this](std::uint64_t done, std::uint64_t total) { return report(done, total); };
}

bool FileProgress::report(std::uint64_t done, std::uint64_t total) {
    if (!box_) {
        if (running_.elapsed() < delay.count()) return true;
        show();
    } else if (sinceShown_.elapsed() < repaintEvery) {
        return !cancelled_;
    }
    box_->setValue(total > 0 ? int(done * steps / total) : 0);
    QCoreApplication::processEvents();
    sinceShown_.restart();
    return !cancelled_;
}

void FileProgress::show() {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    box_ = std::make_unique<ProgressBox>(window_);
    box_->setWindowTitle(window_->windowTitle());
    box_->setLabelText(label_);
    box_->setRange(0, steps);
    box_->setAutoReset(false);
    box_->setAutoClose(false);
    box_->setWindowModality(Qt::ApplicationModal);
    // Cancel only notes the wish: the box stays until the engine has stopped.
    QObject::disconnect(box_.get(), &QProgressDialog::canceled, nullptr, nullptr);
    if (cancellable_)
        QObject::connect(box_.get(), &QProgressDialog::canceled, [this] { cancelled_ = true; });
    else
        box_->setCancelButton(nullptr);
    box_->show();
    sinceShown_.start();
}
