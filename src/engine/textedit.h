#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace engine {

// One change of the whole text (every line followed by CR LF): at `offset`, the bytes `removed`
// gave way to `inserted`. The bytes that stayed the same on either side are left out.
struct TextEdit {
    std::int64_t offset = 0;
    std::string removed, inserted;
    // The line in which `offset` lies, in the text after the change.
    int line = 0;
    // The whole text was replaced (a load or a clear); its bytes are not kept.
    bool whole = false;

    // Whether the change moved the lines below it: it removed or added line ends.
    bool shiftsLines() const { return breaks(removed) != breaks(inserted); }
    // The last line the change touched, in the text after it.
    int lastLine() const { return line + int(breaks(inserted)); }

    static std::size_t breaks(const std::string& s) { return std::size_t(std::count(s.begin(), s.end(), '\n')); }
};

}  // namespace engine
