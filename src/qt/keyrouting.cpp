#include "qt/keyrouting.h"

#include <QKeyEvent>

#include "qt/formhandlers.h"
#include "qt/keytranslation.h"

namespace qtplatform {

bool routeKey(QEvent* event, FormHandlers& form) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    std::uint16_t code = virtualKey(key);
    const platform::ShiftState shift = keyShiftState(key);
    if (key.type() == QEvent::KeyPress) {
        if (code == platform::VK_TAB && !(shift & platform::ssCtrl)) return true;
        form.FormKeyDown(code, shift);
        for (char ch : typedBytes(key)) {
            auto byte = std::uint8_t(ch);
            form.FormKeyPress(byte);
        }
    } else if (!key.isAutoRepeat()) {
        form.FormKeyUp(code, shift);
    }
    return true;
}

}  // namespace qtplatform
