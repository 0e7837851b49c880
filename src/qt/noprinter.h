#pragma once

#include "platform/printer.h"

namespace qtplatform {

// The printer of a window until the program gives it its own: no job begins on it and its page
// has no room, so a print on it ends in the paper warning.
class NoPrinter final : public platform::Printer {
public:
    void BeginDoc() override {}
    void EndDoc() override {}
    void NewPage() override {}
    void Abort() override {}
    bool Printing() const override { return false; }
    int PageNumber() const override { return 0; }
    int PageWidth() const override { return 0; }
    int PageHeight() const override { return 0; }
    int dpiY() const override { return 96; }
    void setTitle(const std::string&) override {}
    void drawPage(const platform::Bitmap&, int) override {}
};

}  // namespace qtplatform
