#pragma once

#include <QWidget>

#include "platform/host.h"
#include "qt/fontrasterizer.h"
#include "qt/noprinter.h"
#include "qt/systemclipboard.h"

class QScrollBar;

namespace qtplatform {

class FormHandlers;
class SurfaceWidget;
class WarningBox;

// A window's client area as the engine sees it: the surface, with the two scroll bars beside it,
// always shown, the desktop's clipboard, the caption of the top-level window the view is in, Qt's
// event loop and the screen's resolution. Its warnings go to `warnings`; it prints on the printer
// the program gives it.
class WindowView : public QWidget, public platform::Host {
    Q_OBJECT
public:
    WindowView(FormHandlers& handlers, WarningBox& warnings, QWidget* parent = nullptr);

    platform::Window& window() override { return window_; }
    platform::Clipboard& clipboard() override { return clipboard_; }
    platform::Printer& printer() override { return *printer_; }
    std::string caption() const override;
    void setCaption(const std::string& text) override;
    void processMessages() override;
    void warning(const std::string& text) override;
    int screenDpiY() const override { return logicalDpiY(); }

    void setPrinter(platform::Printer& printer) { printer_ = &printer; }

    SurfaceWidget* surface() const { return surface_; }
    QScrollBar* horzScrollBar() const { return hbar_; }
    QScrollBar* vertScrollBar() const { return vbar_; }

    // Shows what the engine drew; call after handing it any work.
    void refresh();

    // Lays out the children and gives the window its client size now, ahead of the first
    // resize event, which comes only when the widget is shown.
    void layOut();

private:
    platform::Window window_{0, 0};
    FontRasterizer rasterizer_;
    SystemClipboard clipboard_;
    WarningBox& warnings_;
    NoPrinter noprinter_;
    platform::Printer* printer_ = &noprinter_;
    SurfaceWidget* surface_;
    QScrollBar* hbar_;
    QScrollBar* vbar_;
};

}  // namespace qtplatform
