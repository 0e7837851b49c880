#pragma once

#include <cstdint>
#include <string>

#include <Qt>

#include "platform/keys.h"

class QKeyEvent;
class QString;

namespace qtplatform {

// The Qt key a letter or digit key has on a US keyboard, from its place on the keyboard, so that
// shortcuts and key codes work the same under a Thai (or any non-Latin) system layout; the
// event's own key otherwise.
int latinKey(const QKeyEvent& event);

// The virtual-key code of the key, by its place on a US keyboard (Shift+1 is the key 0x31);
// 0 for a key that has none.
std::uint16_t virtualKey(const QKeyEvent& event);

platform::ShiftState shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The shift state of a key event; a modifier key counts as held while it goes down and as
// released when it comes up, whatever the windowing system reports.
platform::ShiftState keyShiftState(const QKeyEvent& event);

// The bytes a key press types: ASCII characters as they are, Thai characters as their
// TIS-620 codes, Ctrl+letter as its control code. Alt+key and Delete type nothing, and
// characters without a TIS-620 code are dropped.
std::string typedBytes(const QKeyEvent& event);

// The bytes typed text stands for: ASCII as it is, Thai as its TIS-620 codes; characters without
// a TIS-620 code are dropped.
std::string typedText(const QString& text);

}  // namespace qtplatform
