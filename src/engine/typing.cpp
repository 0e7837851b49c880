// Typing one code at the cursor under the Thai ordering rules.
#include "engine/tm.h"
#include "engine/trim.h"
#include "thai/charsets.h"

namespace engine {

namespace {

constexpr std::size_t fullLine = 1024;

bool isVowelMark(char c) { return thai::vowelmarkset.contains(c); }
bool isTone(char c) { return thai::toneset.contains(c); }
bool isTaikhu(char c) { return thai::taikhuset.contains(c); }

// Places mark `code` on the cell whose last byte is S[p-1] (1-based p). Returns false when the
// cell cannot carry it.
bool placemark(std::string& s, std::size_t p, std::uint8_t code) {
    const char mark = char(code);
    const std::size_t qi = p - 2;  // 0-based index of q
    const char q = s[qi];
    if (thai::markset.contains(q)) {
        if (isTaikhu(q)) {
            s[qi] = mark;
        } else if (isTone(mark)) {
            if (isTone(q))
                s[qi] = mark;
            else
                s.insert(qi + 1, 1, mark);  // a vowel mark: the tone goes after it
        } else if (isVowelMark(q)) {
            s[qi] = mark;
        } else if (qi > 0 && isVowelMark(s[qi - 1])) {
            // A tone mark over a vowel mark, typed a vowel mark or maitaikhu.
            s.erase(qi - 1, 1);
            if (isTaikhu(mark))
                s[qi - 1] = mark;
            else
                s.insert(qi - 1, 1, mark);
        } else if (isTaikhu(mark)) {
            s[qi] = mark;
        } else {
            s.insert(qi, 1, mark);  // a vowel mark goes before the tone
        }
        return true;
    }
    if (!thai::baseset.contains(q)) return false;
    s.insert(qi + 1, 1, mark);
    return true;
}

}  // namespace

void tm::typechar(std::uint8_t code) {
    const Action action(*this, true);
    if (curline < lines.count() && lines[curline].size() == fullLine) return;
    if (!thai::thaikeys.contains(code) && !thai::glyphset.contains(code)) return;
    hidecursor();
    selclear();
    while (lines.count() <= curline) lines.add("");
    std::string s(lines[curline]);
    const std::int32_t p = cellbyte(s, curcol);
    if (s.size() < std::size_t(p)) s.resize(std::size_t(p), ' ');
    if (thai::markset.contains(code)) {
        // A mark at column 0 has no cell to go on and is refused like one after a non-carrier.
        if (curcol > 0) placemark(s, std::size_t(p), code);
        trimright(s);
        lines.set(curline, s);
        paintedits();
    } else {
        s.insert(std::size_t(p) - 1, 1, char(code));
        trimright(s);
        lines.set(curline, s);
        paintedits();
        gotopos(curline, curcol + 1);
    }
    drawcursor();
}

}  // namespace engine
