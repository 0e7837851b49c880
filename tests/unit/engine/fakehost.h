#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "testprinter.h"

namespace testing_support {

class MemoryClipboard : public platform::Clipboard {
public:
    bool hasText() const override { return held.has_value(); }
    std::string text() const override { return held.value_or(""); }
    void setText(std::string_view bytes) override { held = std::string(bytes); }
    std::optional<std::string> held;
};

// A window with what the toolkit would give around it, kept where a test reads it: a clipboard in
// memory, a printer that records (or one the test hands over), the caption as a string, and the
// warnings and rounds of the event loop as they came.
class FakeHost : public platform::Host {
public:
    FakeHost(int width, int height) : win(width, height) {}

    platform::Window& window() override { return win; }
    platform::Clipboard& clipboard() override { return memory; }
    platform::Printer& printer() override { return *printer_; }
    std::string caption() const override { return shown; }
    void setCaption(const std::string& text) override { shown = text; }
    void processMessages() override {
        ++messages;
        if (onMessages) onMessages();
    }
    void warning(const std::string& text) override { warnings.push_back(text); }
    int screenDpiY() const override { return 96; }

    // Prints on `printer` from now on instead of the recording one.
    void useprinter(platform::Printer& printer) { printer_ = &printer; }

    platform::Window win;
    MemoryClipboard memory;
    TestPrinter recorder{1200, 1600, 96};
    std::string shown;
    std::vector<std::string> warnings;
    int messages = 0;
    std::function<void()> onMessages;  // runs in each round of the event loop

private:
    platform::Printer* printer_ = &recorder;
};

}  // namespace testing_support
