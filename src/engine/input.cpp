// Keys, characters and the mouse: the window routes them here; what they do is built up in
// the typing, editing and mouse code as those arrive.
#include "engine/tm.h"

namespace engine {

void tm::keydown(std::uint16_t&, platform::ShiftState) {}
void tm::typechar(std::uint8_t) {}
void tm::mousedown(platform::MouseButton, platform::ShiftState, int, int) {}
void tm::mousemove(platform::ShiftState, int, int) {}
void tm::mouseup(platform::MouseButton, platform::ShiftState, int, int) {}

}  // namespace engine
