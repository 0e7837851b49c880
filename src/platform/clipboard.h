#pragma once

#include <string>
#include <string_view>

namespace platform {

// The plain-text clipboard as the engine uses it: TIS-620 bytes with CR LF line breaks.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool hasText() const = 0;
    // The text, ending at its first NUL.
    virtual std::string text() const = 0;
    // Replaces whatever the clipboard held.
    virtual void setText(std::string_view bytes) = 0;
};

}  // namespace platform
