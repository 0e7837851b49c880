#pragma once

#include <QByteArray>
#include <QPainter>
#include <QPrinter>
#include <QSize>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "platform/printer.h"
#include "qt/pagesequence.h"

namespace qtplatform {

// The system printer through the QPrinter that the print dialog sets up: a CUPS queue, or a PDF
// file when the dialog prints to a file. Pages start at the top left of the printable area. The
// device's own resolution (QPrinter::HighResolution) gives the whole print scale.
//
// The copies, their collation and the reversed page order chosen in the dialog are honoured: a
// queue is asked for them, and a PDF file gets its pages repeated and reordered here.
class QtPrinter : public platform::Printer {
public:
    explicit QtPrinter(QPrinter& device) : device_([&device]() -> QPrinter& { return device; }) {}
    // The device as `device` gives it, asked only once a page or its size is needed.
    explicit QtPrinter(std::function<QPrinter&()> device) : device_(std::move(device)) {}

    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    // Qt's PDF and CUPS engines cannot withdraw a job: the pages already drawn still go to the
    // queue, but a file being written is removed.
    void Abort() override;
    bool Printing() const override { return printing_; }
    int PageNumber() const override { return page_; }
    int PageWidth() const override;
    int PageHeight() const override;
    int dpiY() const override;
    void setTitle(const std::string& title) override;
    void drawPage(const platform::Bitmap& page, int scale) override;

private:
    // A page kept for later, its pixels compressed.
    struct HeldPage {
        QByteArray pixels;
        QSize size;
        int scale;
    };

    void put(const QImage& image, int scale);
    void finish();

    QPrinter& printer() const { return device_(); }

    std::function<QPrinter&()> device_;
    QPainter painter_;
    bool printing_ = false;
    int page_ = 0;
    PageSequence sequence_;
    std::vector<HeldPage> held_;
    bool pagePut_ = false;      // the device's current page has been drawn on
    QStringList queueOptions_;  // the queue's job options before this job added its own
};

}  // namespace qtplatform
