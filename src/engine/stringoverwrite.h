#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Gives `s` room for `size` bytes, keeping those it holds, and lets `write(data, size)` fill the
// room and say how many bytes the string keeps (at most `size`). The room is not zeroed first,
// so that a read into it is the first touch of its pages.
void resizeAndOverwrite(std::string& s, std::size_t size, const std::function<std::size_t(char*, std::size_t)>& write);

}  // namespace engine
