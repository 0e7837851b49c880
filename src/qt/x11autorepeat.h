#pragma once

namespace qtplatform {

// On X11, asks the server for one key release per hold instead of a release before every repeated
// press, so that a key acting on its release (Tab) acts once however late the repeats arrive. Does
// nothing on other platforms, or when the server refuses; call once the application object exists.
void askdetectableautorepeat();

}  // namespace qtplatform
