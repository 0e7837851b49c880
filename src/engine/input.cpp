// Keys and the mouse: the window routes them here; what they do is built up in the editing
// and mouse code as those arrive.
#include "engine/tm.h"

namespace engine {

void tm::keydown(std::uint16_t& key, platform::ShiftState) {
    // Only the space bar and the letter keys can commit a pending A..Z choice.
    if (key != platform::VK_SPACE && !(key >= 0x41 && key <= 0x5A)) azcancel();
}

void tm::mousedown(platform::MouseButton, platform::ShiftState, int, int) { azcancel(); }
void tm::mousemove(platform::ShiftState, int, int) {}
void tm::mouseup(platform::MouseButton, platform::ShiftState, int, int) {}

}  // namespace engine
