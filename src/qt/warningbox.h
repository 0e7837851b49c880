#pragma once

#include <string>

namespace qtplatform {

// Where a window's warnings go: the program's warning box, with one OK button.
class WarningBox {
public:
    virtual ~WarningBox() = default;
    virtual void showWarning(const std::string& text) = 0;
};

}  // namespace qtplatform
