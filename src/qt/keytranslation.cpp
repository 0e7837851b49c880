/*
 * Translates Qt key events into virtual-key codes, shift states and TIS-620 bytes. Codes and
 * control characters both start from latinKey, which swaps a non-Latin character for the US key at
 * its place; plain typing skips that step and takes the event's text. The functions keep no state
 * between events, the constant tables aside.
 */
#include "qt/keytranslation.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <cstring>
#include <unordered_map>

#include "thai/tis620.h"

namespace qtplatform {

using namespace platform;

namespace {

// Keys whose code does not follow from the Qt key by a range.
const std::unordered_map<int, std::uint16_t>& keyTable() {
    // Qt reports Shift+Tab as Key_Backtab, so both tab keys share a code. A key missing here ends
    // up as 0 in virtualKey.
    static const std::unordered_map<int, std::uint16_t> table{
        {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_AltGr, VK_MENU},
        {Qt::Key_Pause, 0x13}, {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_Print, 0x2C},
        {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Meta, 0x5B},
        {Qt::Key_Menu, 0x5D}, {Qt::Key_NumLock, 0x90}, {Qt::Key_ScrollLock, 0x91},
        // Shifted digits give their digit key.
        {Qt::Key_ParenRight, 0x30}, {Qt::Key_Exclam, 0x31}, {Qt::Key_At, 0x32},
        {Qt::Key_NumberSign, 0x33}, {Qt::Key_Dollar, 0x34}, {Qt::Key_Percent, 0x35},
        {Qt::Key_AsciiCircum, 0x36}, {Qt::Key_Ampersand, 0x37}, {Qt::Key_Asterisk, 0x38},
        {Qt::Key_ParenLeft, 0x39},
        // Punctuation keys, plain and shifted.
        {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA}, {Qt::Key_Equal, 0xBB}, {Qt::Key_Plus, 0xBB},
        {Qt::Key_Comma, 0xBC}, {Qt::Key_Less, 0xBC}, {Qt::Key_Minus, 0xBD}, {Qt::Key_Underscore, 0xBD},
        {Qt::Key_Period, 0xBE}, {Qt::Key_Greater, 0xBE}, {Qt::Key_Slash, 0xBF}, {Qt::Key_Question, 0xBF},
        {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB},
        {Qt::Key_BraceLeft, 0xDB}, {Qt::Key_Backslash, 0xDC}, {Qt::Key_Bar, 0xDC},
        {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
        {Qt::Key_QuoteDbl, 0xDE},
    };
    return table;
}

// The number pad's own codes, for the keys that give digits and operators there.
std::uint16_t keypadKey(int key) {
    // Pad 7 gives 0x60 + 7 = 0x67. The 0 returned for other keys sends virtualKey on to its
    // ordinary lookup, which is how the pad's Enter becomes VK_RETURN.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return std::uint16_t(0x60 + key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 0x6A;
    case Qt::Key_Plus: return 0x6B;
    case Qt::Key_Minus: return 0x6D;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 0x6E;
    case Qt::Key_Slash: return 0x6F;
    default: return 0;
    }
}

// What Ctrl with a key types; only keys that give a character with Ctrl held are listed.
std::string controlBytes(int key) {
    // Qt's letter keys have the values of ASCII capitals, so Ctrl+C gives 0x43 - 0x41 + 1 = 3.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::string(1, char(key - Qt::Key_A + 1));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return "\n";
    case Qt::Key_Backspace: return "\x7f";
    case Qt::Key_Space: return " ";
    default: return {};
    }
}

// The letter and digit rows by X key code (the kernel's key number + 8), as a US keyboard has them.
int keyAtScanCode(quint32 code) {
    // Each row pairs with the code of its first key in `firsts`, so the two arrays must stay in
    // step. Code 39 falls in the row starting at 38, at offset 1, and gives 'S', which is also the
    // value of Qt::Key_S.
    static const char* const rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const quint32 firsts[] = {10, 24, 38, 52};
    for (int r = 0; r < 4; ++r) {
        const quint32 n = quint32(std::strlen(rows[r]));
        if (code >= firsts[r] && code < firsts[r] + n) return rows[r][code - firsts[r]];
    }
    return 0;
}

bool isLatinLetterOrDigit(int key) { return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z); }

}  // namespace

int latinKey(const QKeyEvent& event) {
    const int key = event.key();
    // Characters below 0x80 keep their key, so a Latin layout is followed as it is. From
    // Key_Escape up lie Qt's keys without a character, such as arrows and function keys. What is
    // left, a Thai letter for instance, is looked up by its place.
    if (isLatinLetterOrDigit(key) || key < 0x80 || key >= Qt::Key_Escape) return key;
    const int atPlace = keyAtScanCode(event.nativeScanCode());
    return atPlace ? atPlace : key;
}

std::uint16_t virtualKey(const QKeyEvent& event) {
    const int key = latinKey(event);
    // Must come before the digit test: the pad's digits have the same Qt keys as the top row, and
    // 7 would otherwise give 0x37 instead of 0x67.
    if (event.modifiers() & Qt::KeypadModifier)
        if (const std::uint16_t code = keypadKey(key)) return code;
    // Qt keys and virtual-key codes agree for these: both are the ASCII value.
    if (isLatinLetterOrDigit(key)) return std::uint16_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return std::uint16_t(VK_F1 + key - Qt::Key_F1);
    const auto& table = keyTable();
    const auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}

ShiftState shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    ShiftState s = 0;
    if (modifiers & Qt::ShiftModifier) s |= ssShift;
    if (modifiers & Qt::AltModifier) s |= ssAlt;
    if (modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

ShiftState keyShiftState(const QKeyEvent& event) {
    Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool down = event.type() == QEvent::KeyPress;
    // Only the modifier that is itself moving is corrected; others held at the time stay as
    // reported. Releasing Shift with Ctrl down leaves just ssCtrl, even if the event still lists
    // Shift.
    switch (event.key()) {
    case Qt::Key_Shift: modifiers.setFlag(Qt::ShiftModifier, down); break;
    case Qt::Key_Control: modifiers.setFlag(Qt::ControlModifier, down); break;
    case Qt::Key_Alt: modifiers.setFlag(Qt::AltModifier, down); break;
    default: break;
    }
    // A key event carries no mouse buttons, so they are asked of the application.
    return shiftState(modifiers, QGuiApplication::mouseButtons());
}

std::string typedBytes(const QKeyEvent& event) {
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const bool alt = event.modifiers() & Qt::AltModifier;
    // Ctrl and Alt together pass this test and the next and type the event's text, which keeps the
    // characters of an AltGr that is reported as that pair.
    if (alt && !ctrl) return {};
    // Going through latinKey makes Ctrl+C type 3 under a Thai layout too.
    if (ctrl && !alt) return controlBytes(latinKey(event));
    // Delete's text can be the character 0x7F, which typedText would let through as ASCII.
    if (event.key() == Qt::Key_Delete) return {};
    return typedText(event.text());
}

std::string typedText(const QString& text) {
    std::string bytes;
    // UTF-32 joins surrogate pairs, so a character outside the basic plane is looked up, and
    // dropped, as one.
    for (const char32_t ch : text.toUcs4()) {
        // Above ASCII only TIS-620's own characters have a byte: é must not become a Thai tone mark.
        if (ch < 0x80)
            bytes += char(ch);
        else if (const auto code = thai::unicodeToTis620(ch))
            bytes += char(*code);
    }
    return bytes;
}

}  // namespace qtplatform
