#pragma once

#include <QString>

namespace engine {
class tm;
}

// What an input method is shown of the text around the cursor: the cursor line as Unicode, one
// character per byte, or on a long line a window of it around the cursor. The positions are
// characters of `text`; a cursor in virtual space stands at the line's end, and an anchor on
// another line at the window's end on its side.
struct SurroundingText {
    QString text;
    int cursor = 0, anchor = 0;
    bool operator==(const SurroundingText&) const = default;
};

SurroundingText surroundingtext(const engine::tm& memo);
