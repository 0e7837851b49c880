#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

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

    // The last line the change touched, in the text after it.
    int lastLine() const { return line + int(breaks(inserted)); }

    // The LFs in `s`, sixteen bytes a step: an edit may hold the whole text.
    static std::size_t breaks(std::string_view s);
};

}  // namespace engine
