#pragma once

#include <QPainter>
#include <QPrinter>

#include "platform/printer.h"

namespace qtplatform {

// The system printer through the QPrinter that the print dialog sets up: a CUPS queue, or a PDF
// file when the dialog prints to a file. Pages start at the top left of the printable area. The
// device's own resolution (QPrinter::HighResolution) gives the whole print scale.
class QtPrinter : public platform::Printer {
public:
    explicit QtPrinter(QPrinter& device) : printer_(device) {}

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
    QPrinter& printer_;
    QPainter painter_;
    bool printing_ = false;
    int page_ = 0;
};

}  // namespace qtplatform
