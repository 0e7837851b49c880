#pragma once

#include <cstdint>

#include "engine/tm.h"

namespace engine {

// The keyboard mode a typed character goes through before it reaches the document.
struct KeyboardMode {
    bool thaikbd = false;  // the Thai (Ketmanee) layout
    bool azmode = false;   // Thai on A..Z; while on, the layout does not apply
};

// The editor window's character key: translates `key` by the mode, types it, and leaves a space
// in `key` (which the A..Z preview then shows as the empty lime cell).
void keypress(tm& memo, const KeyboardMode& mode, std::uint8_t& key);

}  // namespace engine
