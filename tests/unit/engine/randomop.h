#pragma once

// Random operations on the engine as the editor window hands them on: keys, characters through
// the keyboard modes, the mouse, the Edit and Options commands, the clipboard, loading,
// resizing and the scroll bars. The unit test draws them from seeds, the fuzz target from the
// fuzzer's bytes.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace randomops {

// Where the random choices come from.
class Source {
public:
    virtual ~Source() = default;
    virtual std::uint32_t next() = 0;
    // A number in 0 .. n - 1 (0 for n = 0).
    std::uint32_t below(std::uint32_t n) { return n ? next() % n : 0; }
    int between(int low, int high) { return low + int(below(std::uint32_t(high - low + 1))); }
    bool percent(std::uint32_t p) { return below(100) < p; }
};

class SeededSource : public Source {
public:
    explicit SeededSource(std::uint64_t seed) : rng_(seed) {}
    std::uint32_t next() override { return std::uint32_t(rng_()); }

private:
    std::mt19937_64 rng_;
};

// The fuzzer's input, two bytes a choice; zeros once it is used up.
class ByteSource : public Source {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint32_t next() override;
    bool exhausted() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

enum class Kind {
    Key,        // keydown(code, mods and the held buttons)
    KeyPress,   // the editor window's character key `code`, through the keyboard mode
    TypeChar,   // typechar(code) directly, as the virtual keyboard's buttons type
    MouseDown,  // a press of `button` at (x, y), inside the client area
    MouseMove,  // to (x, y), reaching the engine only while a button is held
    MouseUp,    // release of `button` at (x, y), only when it is held
    Copy, Cut, Delete, Paste, SelectAll, Search, Undo, Redo,  // Edit commands and F3, when enabled
    Clipboard,  // another program puts `text` on the clipboard; empty: no text at all
    Load,       // opens a file holding `text`
    New,
    KeyboardF2, ThaiOnAZ, HardReturn, LargeFont, CourierNew,  // toggles of the menu items
    Resize,     // the client area becomes x × y pixels
    Scroll,     // the user works a scroll bar: see scrollaction
    Goto,       // arrow keys took the cursor to line y, column x
};

// Scroll: code / 8 is the bar (0 vertical, 1 horizontal), code % 8 the action; x the thumb's
// release position for action 4.
enum ScrollAction { LineBack, LineForward, PageBack, PageForward, Thumb, ToStart, ToEnd, scrollActions };

struct Op {
    Kind kind = Kind::Key;
    std::uint16_t code = 0;
    platform::ShiftState mods = 0;  // Shift, Alt and Ctrl held
    platform::MouseButton button = platform::MouseButton::Left;
    int x = 0, y = 0;
    std::string text;
};

// Appends one gesture: mostly one operation, a few for a drag or a character with its key.
// Without `outsidetext` no file is opened and no other program fills the clipboard, so all
// text comes from typing.
void randomgesture(Source& src, std::vector<Op>& out, bool outsidetext);

// The operation in words, byte strings escaped.
std::string describe(const Op& op);

// Bytes as a quoted string: printable ASCII as it is, the rest as \xHH, long runs counted.
std::string escaped(const std::string& bytes);

}  // namespace randomops
