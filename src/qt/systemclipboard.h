#pragma once

#include <QString>

#include "platform/clipboard.h"

namespace qtplatform {

// The desktop's clipboard. A copy publishes the exact TIS-620 bytes under a private type and
// the same text as Unicode plain text for other programs; a paste takes the exact bytes when they
// are there and otherwise the plain text converted to TIS-620 ('?' for what TIS-620 lacks).
class SystemClipboard : public platform::Clipboard {
public:
    static const QString& tis620Type;

    bool hasText() const override;
    std::string text() const override;
    void setText(std::string_view bytes) override;
};

}  // namespace qtplatform
