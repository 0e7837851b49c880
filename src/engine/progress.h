#pragma once

#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

// Told how far a load or save has come after each piece it reads or writes: `done` of `total`
// units, bytes of the file as they are read or written. `total` stays the same through one load or save and `done`
// grows to it. Returning false asks a load to stop; a save goes on.
using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// A load stopped because its Progress asked it to.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

}  // namespace engine
