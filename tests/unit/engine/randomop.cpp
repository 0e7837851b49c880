/*
 * Turns numbers drawn from a Source into editing operations, and operations and raw bytes into
 * readable text. randomgesture makes one weighted draw and appends the operations of one user
 * action: a single command, a key followed by its character, or a drag from press to release. Its
 * helpers draw from the same Source, so the order of the draws is part of the result: a draw added
 * or moved shifts what the later ones get from the same input. describe and escaped draw nothing
 * and change nothing.
 */
#include "randomop.h"

#include <array>
#include <cstdio>
#include <tuple>

namespace randomops {

using namespace platform;

// Takes two bytes, the low one first: 0x34 then 0x12 give 0x1234. A single byte left fills the low
// half, and a source that has run out goes on giving 0, so a loop must not wait for some other
// value.
std::uint32_t ByteSource::next() {
    std::uint32_t v = 0;
    for (int k = 0; k < 2 && at_ < size_; ++k) v |= std::uint32_t(data_[at_++]) << (8 * k);
    return v;
}

namespace {

constexpr std::array<std::uint8_t, 13> marks{0xD1, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9,
                                             0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC};

// The keys keydown acts on, and some it only passes by.
constexpr std::array<std::uint16_t, 16> editkeys{
    VK_BACK, VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE, VK_PRIOR, VK_NEXT, VK_END, VK_HOME,
    VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_DELETE, 'N', 'Y'};
constexpr std::array<std::uint16_t, 6> otherkeys{VK_SHIFT, VK_CONTROL, VK_MENU, VK_INSERT, VK_F1, 0xBA};

// r falls into bands with rising bounds: 35 in 100 are marks, 15 a byte from 0xA1 to 0xCE, 15 a
// Latin letter, 5 a space, and 30 any byte, control codes and 0 included. For example, r = 42
// lands in the second band.
std::uint8_t randomchar(Source& src) {
    const std::uint32_t r = src.below(100);
    if (r < 35) return marks[src.below(marks.size())];
    if (r < 50) return std::uint8_t(src.between(0xA1, 0xCE));
    if (r < 65) return std::uint8_t(src.percent(50) ? src.between('a', 'z') : src.between('A', 'Z'));
    if (r < 70) return ' ';
    return std::uint8_t(src.below(256));
}

// Text as a file or another program may hold it: any byte, line ends of every kind, NULs.
std::string randomtext(Source& src, int maxlength) {
    std::string s;
    // This branch ignores maxlength: the text is 1000 or more short pieces, nine in ten a bare CR
    // LF and the rest "ab" with a lone CR.
    if (src.percent(10)) {
        // Past a thousand lines, so that the line list holds more than one block.
        for (int n = src.between(1000, 2600); n > 0; --n) s += src.percent(90) ? "\r\n" : "ab\r";
        return s;
    }
    // n counts pieces, not bytes, as a CR LF piece adds two. Eight in 100 of these texts also
    // ignore maxlength; for the others the + 1 makes maxlength itself possible, and 0 gives an
    // empty text.
    const int n = src.percent(8) ? src.between(1000, 1100) : int(src.below(std::uint32_t(maxlength) + 1));
    // Drawn once for the whole text, so that the pieces using it join into long runs.
    const char runbyte = src.percent(50) ? 'x' : char(0xA1);
    for (int i = 0; i < n; ++i) {
        // When n is over 100, the r < 90 test takes the values of all the bands below it except
        // the last. Line ends then come only by chance from the draw of any byte, which is what
        // keeps the lines long.
        const std::uint32_t r = src.below(100);
        if (n > 100 && r < 90) s += runbyte;  // long lines, for the 1024-byte limits
        else if (r < 30) s += char(src.between('a', 'e'));
        else if (r < 45) s += char(marks[src.below(marks.size())]);
        else if (r < 55) s += char(src.between(0xA1, 0xCE));
        else if (r < 62) s += ' ';
        else if (r < 70) s += "\r\n";
        else if (r < 75) s += '\r';
        else if (r < 80) s += '\n';
        else if (r < 82) s += '\0';
        else s += char(src.below(256));
    }
    return s;
}

// Pixels mostly over the first cells and lines, where the text is; sometimes anywhere, even
// outside the window (a drag goes on there).
int randomx(Source& src) { return src.percent(80) ? src.between(0, 25 * 12) : src.between(-40, 700); }
int randomy(Source& src) { return src.percent(80) ? src.between(0, 8 * 32) : src.between(-40, 450); }

Op mouse(Kind kind, MouseButton button, Source& src) {
    Op op;
    op.kind = kind;
    op.button = button;
    // The second draw is made only when the first fails, so Ctrl comes to 10 in 100 of the
    // remaining 85, about 8.5 in 100, and never together with Shift.
    op.mods = src.percent(15) ? ssShift : src.percent(10) ? ssCtrl : 0;
    op.x = randomx(src);
    op.y = randomy(src);
    return op;
}

// The kind is left at Op's default, which has to be Kind::Key for this to work; the Home and
// key-down operations in character rely on the same default.
Op key(Source& src) {
    Op op;
    const std::uint32_t r = src.below(100);
    if (r < 80) op.code = editkeys[src.below(editkeys.size())];
    else if (r < 88) op.code = otherkeys[src.below(otherkeys.size())];
    else if (r < 96) op.code = std::uint16_t(src.percent(50) ? src.between('A', 'Z') : src.between('0', '9'));
    else op.code = std::uint16_t(src.next());
    // Drawn independently, so modifiers combine: Shift and Ctrl come together in about 6.6 of 100
    // keys.
    if (src.percent(30)) op.mods |= ssShift;
    if (src.percent(22)) op.mods |= ssCtrl;
    if (src.percent(4)) op.mods |= ssAlt;
    return op;
}

// The key that goes down before a character arrives: letters and digits as themselves.
std::uint16_t keyof(std::uint8_t ch) {
    // Key codes of letters are those of the capitals, so 'c' becomes 'C'. Characters that are not
    // letters, digits or the space share the one code at the end.
    if (ch >= 'a' && ch <= 'z') return std::uint16_t(ch - 'a' + 'A');
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ') return ch;
    return 0xBA;
}

void character(Source& src, std::vector<Op>& out) {
    // Home before one character in five aims it at the start of a line, where typingorder accepts
    // no mark.
    if (src.percent(20)) {
        Op home;
        home.code = VK_HOME;
        out.push_back(home);
    }
    Op op;
    op.code = randomchar(src);
    if (src.percent(80)) {
        op.kind = Kind::KeyPress;
        if (src.percent(75)) {
            Op down;
            // The key goes into the list ahead of its character, as a keyboard sends them. keyof
            // knows only ASCII, so a byte from 0x80 up gets a random letter key instead.
            down.code = op.code >= 0x80 ? std::uint16_t(src.between('A', 'Z')) : keyof(std::uint8_t(op.code));
            out.push_back(down);
        }
    } else {
        op.kind = Kind::TypeChar;
    }
    out.push_back(op);
}

// A press, up to four moves and, 97 times in 100, a release. Without the release the button stays
// in the Driver's held_, so later keys and mouse events report it until a release of that button
// comes along.
void drag(Source& src, MouseButton button, std::vector<Op>& out) {
    out.push_back(mouse(Kind::MouseDown, button, src));
    for (int n = int(src.below(5)); n > 0; --n) {
        out.push_back(mouse(Kind::MouseMove, button, src));
        if (src.percent(5)) out.push_back(key(src));
    }
    if (src.percent(97)) out.push_back(mouse(Kind::MouseUp, button, src));
}

Op simple(Kind kind) {
    Op op;
    op.kind = kind;
    return op;
}

// Width and height in pixels, down to a window of a single pixel, where not even one character
// fits.
const std::array<std::pair<int, int>, 7> sizes{{{600, 400}, {130, 70}, {40, 40}, {11, 20}, {300, 31}, {1, 1}, {250, 200}}};

}  // namespace

void randomgesture(Source& src, std::vector<Op>& out, bool outsidetext) {
    // The bounds below are running totals out of 1000, so the weight of a gesture is its bound
    // less the one before: 300 for keys, 290 for characters, 30 for Copy. A changed weight moves
    // the bounds after it.
    std::uint32_t r = src.below(1000);
    // 855 to 884 are the Clipboard and Load bands below, so these numbers must move with them. 300
    // is the first value of the character branch. Leaving Load out also keeps the Driver's typing
    // rule in force, since a Load turns it off.
    if (!outsidetext && r >= 855 && r < 885) r = 300;  // a character instead
    if (r < 300) {
        out.push_back(key(src));
    } else if (r < 590) {
        character(src, out);
    } else if (r < 600) {
        out.push_back(simple(src.percent(65) ? Kind::Undo : Kind::Redo));
    } else if (r < 670) {
        drag(src, MouseButton::Left, out);
    } else if (r < 720) {
        drag(src, MouseButton::Right, out);
    } else if (r < 735) {
        drag(src, MouseButton::Middle, out);
    } else if (r < 765) {
        out.push_back(simple(Kind::Copy));
    } else if (r < 785) {
        out.push_back(simple(Kind::Cut));
    } else if (r < 795) {
        out.push_back(simple(Kind::Delete));
    } else if (r < 835) {
        out.push_back(simple(Kind::Paste));
    } else if (r < 845) {
        out.push_back(simple(Kind::SelectAll));
    } else if (r < 850) {
        out.push_back(simple(Kind::Search));
    } else if (r < 853) {
        // Adds to the mixed Undo and Redo band above: together Undo comes to about 9.5 in 1000
        // gestures and Redo to 5.5.
        out.push_back(simple(Kind::Undo));
    } else if (r < 855) {
        out.push_back(simple(Kind::Redo));
    } else if (r < 875) {
        Op op = simple(Kind::Clipboard);
        op.text = randomtext(src, 12);
        out.push_back(op);
    } else if (r < 885) {
        Op op = simple(Kind::Load);
        // One file in five may have up to 600 pieces, and above 100 randomtext turns to long runs.
        op.text = randomtext(src, src.percent(20) ? 600 : 40);
        out.push_back(op);
    } else if (r < 888) {
        out.push_back(simple(Kind::New));
    } else if (r < 898) {
        out.push_back(simple(Kind::KeyboardF2));
    } else if (r < 918) {
        out.push_back(simple(Kind::ThaiOnAZ));
    } else if (r < 926) {
        out.push_back(simple(Kind::HardReturn));
    } else if (r < 931) {
        out.push_back(simple(Kind::LargeFont));
    } else if (r < 936) {
        out.push_back(simple(Kind::CourierNew));
    } else if (r < 944) {
        Op op = simple(Kind::Resize);
        std::tie(op.x, op.y) = sizes[src.below(sizes.size())];
        out.push_back(op);
    } else if (r < 960) {
        Op op = simple(Kind::Scroll);
        op.code = std::uint16_t(src.below(2) * 8 + src.below(scrollActions));
        // Drawn for each scroll, though only the thumb action uses it, as a position in pixels.
        op.x = src.between(0, 4000);
        out.push_back(op);
    } else {
        Op op = simple(Kind::Goto);
        const std::uint32_t c = src.below(100);
        // Columns gather in two places, 40 in 100 from 1010 to 1080 and 30 around the start of the
        // line; the rest fall anywhere up to 1100. Negative values ask gotopos for a place before
        // the text.
        op.x = c < 40 ? src.between(1010, 1080) : c < 70 ? src.between(-2, 12) : src.between(0, 1100);
        const std::uint32_t l = src.below(100);
        op.y = l < 60 ? src.between(-2, 12) : l < 80 ? src.between(0, 80) : src.between(1000, 1100);
        out.push_back(op);
    }
}

std::string escaped(const std::string& bytes) {
    std::string out = "\"";
    // The body moves i itself, by a whole run or by one byte.
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t run = 1;
        while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
        // Taken as unsigned, because where char is signed a byte from 0x80 up would turn negative
        // and print as eight hex digits.
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        // A quote comes out as \x22 and a backslash as \x5C, so neither passes for the closing
        // quote or the start of an escape.
        const std::string one = (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') ? std::string(1, char(c)) : hex;
        // Ten x bytes become <x x10>. A run of seven goes out byte by byte, and as what is left of
        // it only gets shorter, it never folds halfway.
        if (run >= 8) {
            out += "<" + one + " x" + std::to_string(run) + ">";
            i += run;
        } else {
            out += one;
            ++i;
        }
    }
    return out + "\"";
}

namespace {

std::string keyname(std::uint16_t code) {
    switch (code) {
    case VK_BACK: return "Backspace";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Return";
    case VK_SHIFT: return "Shift";
    case VK_CONTROL: return "Ctrl";
    case VK_MENU: return "Alt";
    case VK_ESCAPE: return "Escape";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PageUp";
    case VK_NEXT: return "PageDown";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Insert";
    case VK_DELETE: return "Delete";
    case VK_F1: return "F1";
    }
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, char(code));
    char hex[16];
    // Codes without a name show as four hex digits: 0xBA gives 0x00BA.
    std::snprintf(hex, sizeof hex, "0x%04X", code);
    return hex;
}

// The order is fixed whatever the bits, and each name ends in a plus so that the key or button can
// follow directly: Shift and Ctrl give "Ctrl+Shift+". Mouse button bits are not shown.
std::string modnames(ShiftState mods) {
    std::string s;
    if (mods & ssCtrl) s += "Ctrl+";
    if (mods & ssAlt) s += "Alt+";
    if (mods & ssShift) s += "Shift+";
    return s;
}

std::string buttonname(MouseButton b) {
    return b == MouseButton::Left ? "left" : b == MouseButton::Right ? "right" : "middle";
}

std::string code(std::uint16_t c) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%02X", c);
    return hex;
}

std::string at(const Op& op) { return " at (" + std::to_string(op.x) + ", " + std::to_string(op.y) + ")"; }

}  // namespace

// Tells what was asked for, not what came of it: a Copy that apply passes over for want of a
// selection still reads "Copy".
std::string describe(const Op& op) {
    switch (op.kind) {
    case Kind::Key: return "key " + modnames(op.mods) + keyname(op.code);
    case Kind::KeyPress: return "character " + code(op.code) + " " + escaped(std::string(1, char(op.code)));
    case Kind::TypeChar: return "typechar " + code(op.code);
    case Kind::MouseDown: return modnames(op.mods) + buttonname(op.button) + " button down" + at(op);
    case Kind::MouseMove: return modnames(op.mods) + "mouse move" + at(op);
    case Kind::MouseUp: return modnames(op.mods) + buttonname(op.button) + " button up" + at(op);
    case Kind::Copy: return "Copy";
    case Kind::Cut: return "Cut";
    case Kind::Delete: return "Delete (menu)";
    case Kind::Paste: return "Paste";
    case Kind::SelectAll: return "Select All";
    case Kind::Search: return "Search (F3)";
    case Kind::Undo: return "Undo";
    case Kind::Redo: return "Redo";
    case Kind::Clipboard: return op.text.empty() ? "clipboard emptied" : "clipboard gets " + escaped(op.text);
    case Kind::Load: return "open a file holding " + escaped(op.text);
    case Kind::New: return "New";
    case Kind::KeyboardF2: return "Keyboard F2";
    case Kind::ThaiOnAZ: return "Thai on A..Z";
    case Kind::HardReturn: return "Hard Return";
    case Kind::LargeFont: return "Large/Small Font";
    case Kind::CourierNew: return "Fixedsys/Courier new";
    case Kind::Resize: return "resize to " + std::to_string(op.x) + " x " + std::to_string(op.y);
    case Kind::Scroll: {
        // Must keep the order of the targets in Driver::apply, as both are indexed by code % 8.
        // Code 13 reads "horizontal bar to start". Only the thumb entry ends in a space, for the
        // position added after it.
        static const char* const actions[] = {"line back", "line forward", "page back", "page forward",
                                              "thumb to ", "to start", "to end"};
        std::string s = std::string(op.code / 8 ? "horizontal" : "vertical") + " bar " + actions[op.code % 8];
        return op.code % 8 == Thumb ? s + std::to_string(op.x) : s;
    }
    case Kind::Goto: return "arrows to line " + std::to_string(op.y) + ", column " + std::to_string(op.x);
    }
    // Reached only by a kind that no case names. Without a default label, a compiler can warn when
    // a new Kind is missing above.
    return "?";
}

}  // namespace randomops
