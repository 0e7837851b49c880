/*
 * Passes Qt key and input method events to a window's handlers, with keytranslation doing the
 * conversion to codes, shift state and bytes. Typed and committed characters leave through the
 * same byte loop.
 */
#include "qt/keyrouting.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "qt/formhandlers.h"
#include "qt/keytranslation.h"

namespace qtplatform {

namespace {

void typeBytes(const std::string& bytes, FormHandlers& form) {
    for (char ch : bytes) {
        // The handler takes its byte by reference, so each call gets a copy of its own.
        auto byte = std::uint8_t(ch);
        form.FormKeyPress(byte);
    }
}

}  // namespace

bool routeKey(QEvent* event, FormHandlers& form) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    std::uint16_t code = virtualKey(key);
    const platform::ShiftState shift = keyShiftState(key);
    if (key.type() == QEvent::KeyPress) {
        if (code == platform::VK_TAB && !(shift & platform::ssCtrl)) return true;
        form.FormKeyDown(code, shift);
        // The characters come from the event, so a change FormKeyDown makes to `code` does not
        // affect them.
        typeBytes(typedBytes(key), form);
    } else if (!key.isAutoRepeat()) {
        form.FormKeyUp(code, shift);
    }
    return true;
}

bool routeInputMethod(QEvent* event, FormHandlers& form) {
    if (event->type() != QEvent::InputMethod) return false;
    typeBytes(typedText(static_cast<const QInputMethodEvent&>(*event).commitString()), form);
    return true;
}

}  // namespace qtplatform
