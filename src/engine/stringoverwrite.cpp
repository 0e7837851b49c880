// Compiled as C++23 for std::string::resize_and_overwrite (see CMakeLists.txt).
#include "engine/stringoverwrite.h"

#include <algorithm>
#include <exception>

namespace engine {

void resizeAndOverwrite(std::string& s, std::size_t size, const std::function<std::size_t(char*, std::size_t)>& write) {
    const std::size_t held = s.size();
#if defined(__cpp_lib_string_resize_and_overwrite)
    // The operation must not throw: what `write` throws is passed on once the string is back to
    // the bytes it held.
    std::exception_ptr thrown;
    s.resize_and_overwrite(size, [&](char* data, std::size_t room) {
        try {
            return write(data, room);
        } catch (...) {
            thrown = std::current_exception();
            return std::min(held, room);
        }
    });
    if (thrown) std::rethrow_exception(thrown);
#else
    // A library without it zeroes the room first.
    s.resize(size);
    try {
        s.resize(write(s.data(), size));
    } catch (...) {
        s.resize(held);
        throw;
    }
#endif
}

}  // namespace engine
