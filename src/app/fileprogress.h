#pragma once

#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/progress.h"

class QProgressDialog;
class QWidget;

// Shows a load or save of the text that lasts: past `delay` the pointer turns busy and a progress
// box stands over the window, modal, so that nothing edits the text while it is read or written,
// and the window still repaints. A load's box has Cancel; Escape and closing the box mean the
// same, and a save's box takes neither. Lives for one load or save.
class FileProgress {
public:
    FileProgress(QWidget* window, const QString& label, bool cancellable);
    ~FileProgress();
    FileProgress(const FileProgress&) = delete;
    FileProgress& operator=(const FileProgress&) = delete;

    // What the engine is told to report to; it answers false once the load was cancelled.
    engine::Progress progress();

    // How long a load or save runs before it is shown; tests shorten it.
    static inline std::chrono::milliseconds delay{500};

private:
    bool report(std::uint64_t done, std::uint64_t total);
    void show();

    QWidget* window_;
    QString label_;
    bool cancellable_;
    bool cancelled_ = false;
    QElapsedTimer running_, sinceShown_;
    std::unique_ptr<QProgressDialog> box_;
};

// Runs `job`, given the progress to report to; the box is gone when it returns or throws.
template <typename Job>
auto withprogress(QWidget* window, const QString& label, bool cancellable, Job&& job) {
    FileProgress shown(window, label, cancellable);
    return job(shown.progress());
}
