#pragma once

// What the file tests share: a folder of their own, whole-file reads and writes, a file-size
// limit that makes a write fail part way, and ways for a save to make its temporaries.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/filereplace.h"

namespace testing_support {

struct TempDir {
    TempDir()
        : path(std::filesystem::temp_directory_path() /
               ("kanvela-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))) {
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
    static inline int counter = 0;
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();  // a buffer at a time: files of some MB are read often
    return std::move(bytes).str();
}

inline void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// While it lives, a write past `bytes` fails part way with EFBIG, as on a full disk.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) : previous(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, previous);
    }
    rlimit old{};
    void (*previous)(int);
};

// The last name a save asked a temporary or an old copy to be made under.
inline std::string lastTemporary;

// As in a folder that takes no new file.
inline int refuseTemporary(std::string& name) {
    lastTemporary = name;
    errno = EACCES;
    return -1;
}

inline int recordTemporary(std::string& name) {
    const int fd = engine::maketemporary(name);
    lastTemporary = name;
    return fd;
}

}  // namespace testing_support
