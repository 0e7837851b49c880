#pragma once

class QEvent;

namespace qtplatform {

class FormHandlers;

// Hands a key event to a window's handlers. A press gives the key-down and then the characters
// it types, again for each auto-repeat. A press of Tab without Ctrl gives nothing, as it belongs
// to focus handling, and moves no focus either; so Tab is seen only at its release. The final
// release of every key gives a key-up; auto-repeat releases give nothing.
// Returns false, doing nothing, for an event that is not a key press or release.
bool routeKey(QEvent* event, FormHandlers& form);

// Hands the text an input method commits to the character handler, a byte for each character as
// if it came from a key. Text still being composed is not shown: the window sees it once committed.
// Returns false, doing nothing, for an event that is not an input method event.
bool routeInputMethod(QEvent* event, FormHandlers& form);

}  // namespace qtplatform
