// Thai on A..Z: a letter key offers the Thai characters of its row, shown on the cursor cell.
#include "engine/tm.h"
#include "thai/keytables.h"

namespace engine {

bool tm::azkey(std::uint8_t& ch) {
    const std::uint8_t u = (ch >= 'a' && ch <= 'z') ? std::uint8_t(ch - 'a' + 'A') : ch;
    if (azletter == 0 && u >= 'A' && u <= 'Z' && u != 'Q') azletter = u;
    // A code 0 is no letter: it must not match the empty pending letter.
    if (azletter != 0 && u == azletter) {
        if (++azchoice == 9) azchoice = 1;
        std::uint8_t code = thai::azchoice(char(u), azchoice);
        if (code == thai::emptyslot) {
            azchoice = 1;
            code = thai::azchoice(char(u), 1);
        }
        ch = code;
        azpreview(code);
        return true;
    }
    if (azletter != 0) ch = thai::azchoice(char(azletter), azchoice);
    azletter = 0;
    azchoice = 0;
    return false;
}

void tm::azpreview(std::uint8_t ch) {
    platform::Canvas& c = canvas();
    if (!rowshown(std::int64_t(curline) - topline)) return;
    const int left = originx + (curcol - leftcol) * cellw;
    const int top = originy + (curline - topline) * lineh + lvlbase;
    const platform::Rect cell{left, top, left + cellw, top + cellh};
    c.brushColor = platform::clLime;
    c.FillRect(cell);
    const platform::Bitmap& glyph = glyphimage(ch == 0x20 ? 0 : ch - 0xA0);
    c.copyMode = platform::CopyMode::SrcAnd;
    c.CopyRect(cell, glyph, glyph.bounds());
    c.copyMode = platform::CopyMode::SrcCopy;
    c.brushColor = platform::clWhite;
}

void tm::azcancel() {
    azletter = 0;
    azchoice = 0;
    paintspan(curline, curline, curcol + 1, curcol);
    drawcursor();
}

}  // namespace engine
