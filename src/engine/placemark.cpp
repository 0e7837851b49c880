#include "engine/placemark.h"

#include "thai/charsets.h"

namespace engine {

namespace {

bool isVowelMark(char c) { return thai::vowelmarkset.contains(c); }
bool isTone(char c) { return thai::toneset.contains(c); }
bool isTaikhu(char c) { return thai::taikhuset.contains(c); }

}  // namespace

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

}  // namespace engine
