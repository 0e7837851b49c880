#include "engine/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/fileerror.h"

namespace engine {

FileError::FileError(const std::string& action, const std::string& path, int error)
    : std::runtime_error(action + " " + path + ": " + std::strerror(error)), path_(path) {}

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void readtextfile(const std::string& path, LineList& lines) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) throw FileError("Cannot open", path, errno);
    struct stat st {};
    if (::fstat(file.fd, &st) == 0 && S_ISDIR(st.st_mode)) throw FileError("Cannot read", path, EISDIR);
    int failure = 0;
    lines.load([&](char* out, std::size_t room) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(file.fd, out, room);
            if (got >= 0) return std::size_t(got);
            if (errno != EINTR) {
                failure = errno;
                return 0;
            }
        }
    });
    if (failure) throw FileError("Cannot read", path, failure);
}

void writetextfile(const std::string& given, const LineList& lines) {
    // Through a symbolic link the file it names is replaced, not the link.
    std::string path = given;
    if (char* real = ::realpath(given.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    // The temporary lives in the target's directory, so that renaming it over the target is atomic.
    std::string temp = path + ".XXXXXX";
    Descriptor file{::mkostemp(temp.data(), O_CLOEXEC)};
    if (file.fd < 0) throw FileError("Cannot create", given, errno);
    auto fail = [&](const char* action, int error) {
        ::unlink(temp.c_str());
        throw FileError(action, given, error);
    };
    struct stat st {};
    // A replaced file keeps its permissions; a new one gets the usual ones.
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) fail("Cannot write", EISDIR);
        ::fchmod(file.fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(file.fd, 0666 & ~mask);
    }
    int error = 0;
    lines.forEachBlock(0, [&](std::string_view block, std::int64_t) {
        while (!block.empty()) {
            const ssize_t put = ::write(file.fd, block.data(), block.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                error = put < 0 ? errno : EIO;
                return false;
            }
            block.remove_prefix(std::size_t(put));
        }
        return true;
    });
    if (error) fail("Cannot write", error);
    if (::fsync(file.fd) != 0) fail("Cannot write", errno);
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) fail("Cannot write", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) fail("Cannot write", errno);
}

}  // namespace engine
