#pragma once

#include <string>

#include "platform/clipboard.h"
#include "platform/printer.h"
#include "platform/window.h"

namespace platform {

// What the engine needs of the window it draws in and of the toolkit around it. The toolkit
// gives one, and the tests give their own; every part is always there.
class Host {
public:
    virtual ~Host() = default;

    // The client area: its surface, canvas, scroll bars, damage, font, colour and pointer. The
    // same window for the host's whole life.
    virtual Window& window() = 0;
    virtual Clipboard& clipboard() = 0;
    virtual Printer& printer() = 0;

    // The window's caption, which shows a print's progress.
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& text) = 0;
    // Handles the pending events once, as a long print does between lines.
    virtual void processMessages() = 0;
    // A warning box with an OK button.
    virtual void warning(const std::string& text) = 0;
    // Pixels per inch of the screen, the vertical resolution of the window's font.
    virtual int screenDpiY() const = 0;
};

}  // namespace platform
