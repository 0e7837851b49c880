#pragma once

#include <cstdint>

#include "platform/keys.h"

namespace qtplatform {

// The key and mouse handlers of a window, in the form the engine takes them: virtual-key codes,
// the shift state, one byte per character, client pixels. A window overrides those it uses.
class FormHandlers {
public:
    virtual ~FormHandlers() = default;

    virtual void FormKeyDown(std::uint16_t& /*key*/, platform::ShiftState /*shift*/) {}
    virtual void FormKeyUp(std::uint16_t& /*key*/, platform::ShiftState /*shift*/) {}
    virtual void FormKeyPress(std::uint8_t& /*key*/) {}
    virtual void FormMouseDown(platform::MouseButton, platform::ShiftState, int /*x*/, int /*y*/) {}
    virtual void FormMouseMove(platform::ShiftState, int /*x*/, int /*y*/) {}
    virtual void FormMouseUp(platform::MouseButton, platform::ShiftState, int /*x*/, int /*y*/) {}
};

}  // namespace qtplatform
