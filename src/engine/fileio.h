#pragma once

#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/progress.h"

namespace engine {

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The most bytes one call reads or writes, so that a long load or save tells its progress often.
constexpr std::size_t callBytes = 1 << 20;

// Tells a Progress of the work done, never more than `total` and never less than before, and
// notes when it asks to stop.
class Tally {
public:
    Tally(const Progress& progress, std::uint64_t total) : progress_(progress), total_(total) {}
    void tell(std::uint64_t done);
    bool stopped() const { return stopped_; }

private:
    const Progress& progress_;
    const std::uint64_t total_;
    std::uint64_t done_ = 0;
    bool stopped_ = false;
};

// Writes all of `pieces` at `offset`, advancing it, as many pieces a call as the system takes
// up to callBytes, telling `tally` of the offset after each call; 0 or the error. The pieces are
// used up.
int writeat(int fd, std::span<iovec> pieces, off_t& offset, Tally* tally = nullptr);

// Reads a file from where `bytes` ends onto them, to its end or until they hold `limit`, telling
// `tally` how many they hold after each call and stopping when it is stopped; 0 or the error.
// The file's own position does not move.
int readon(int fd, std::string& bytes, std::size_t limit, Tally* tally = nullptr);

// Makes the file `to` a copy of the whole of `from`, a buffer at a time; 0 or the error.
int copywhole(int from, int to);

}  // namespace engine
