#include "engine/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/fileerror.h"
#include "engine/fileio.h"
#include "engine/filereplace.h"
#include "engine/progress.h"
#include "engine/savedtext.h"
#include "engine/utf8read.h"
#include "thai/utf8.h"

namespace engine {

FileError::FileError(const std::string& action, const std::string& path, int error)
    : FileError(action, path, std::string(std::strerror(error))) {}

FileError::FileError(const std::string& action, const std::string& path, const std::string& reason)
    : std::runtime_error(action + " " + path + ": " + reason), path_(path) {}

namespace {

// Whether the first bytes of a text may begin a UTF-8 file: none of them breaks UTF-8, but for a
// sequence cut by the end of what was read. A TIS-620 file shows it is none at its first Thai byte.
bool mayBeUtf8(std::string_view first, bool whole) {
    while (!first.empty() && first.front() != '\0') {
        const std::size_t left = first.size();
        if (!thai::takeUtf8(first)) return !whole && left < 4;
    }
    return true;
}

// Any other file is read straight into the lines from its start; its format is TIS-620 with the
// line ends found on the way, up to the text's first NUL.
TextFormat readstreamed(int fd, const std::string& path, std::uint64_t size, LineList& lines, Tally& tally) {
    std::uint64_t taken = 0;
    int failure = 0;
    thai::LineEnds ends;
    bool ended = false;  // at a NUL
    const auto read = [&](char* out, std::size_t room) -> std::size_t {
        for (;;) {
            if (tally.stopped()) return 0;
            const ssize_t got = ::read(fd, out, std::min(room, callBytes));
            if (got > 0) tally.tell(taken += std::uint64_t(got));
            if (got > 0 && !ended) {
                const std::string_view bytes(out, std::size_t(got));
                const std::size_t nul = bytes.find('\0');
                ended = nul != std::string_view::npos;
                ends.note(bytes.substr(0, nul));
            }
            if (got >= 0) return std::size_t(got);
            if (errno != EINTR) {
                failure = errno;
                return 0;
            }
        }
    };
    lines.load(read, std::size_t(size));
    if (failure) throw FileError("Cannot read", path, failure);
    if (tally.stopped()) throw Cancelled();
    return ends.in(TextFormat());
}

// Reads the file from its start, as `size` bytes long.
FileRead readonce(int fd, const std::string& path, std::uint64_t size, LineList& lines, const Progress& progress) {
    if (::lseek(fd, 0, SEEK_SET) != 0) throw FileError("Cannot read", path, errno);
    // Only a file whose first bytes may be UTF-8 is read as UTF-8; any other, and one that turns
    // out not to be, is read straight into the lines.
    constexpr std::size_t firstBytes = 1 << 16;
    std::string bytes;
    if (const int error = readon(fd, bytes, firstBytes); error != 0) throw FileError("Cannot read", path, error);
    Tally tally(progress, size);
    FileRead found;
    if (mayBeUtf8(bytes, bytes.size() < firstBytes) && readutf8(fd, path, bytes, size, tally, lines, found)) return found;
    found.format = readstreamed(fd, path, size, lines, tally);
    return found;
}

bool unchanged(const struct stat& before, const struct stat& after) {
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

}  // namespace

FileRead readtextfile(const std::string& path, LineList& lines, const Progress& progress) {
    // Without blocking, so that a pipe cannot hang the program before its kind is known.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) throw FileError("Cannot open", path, errno);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) throw FileError("Cannot open", path, errno);
    if (S_ISDIR(st.st_mode)) throw FileError("Cannot read", path, EISDIR);
    if (!S_ISREG(st.st_mode)) throw FileError("Cannot open", path, "not a regular file");
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    // A file that changes while it is read would come in spliced from its old and new bytes, the
    // two parts of a large UTF-8 file even more so: it is read again, once.
    for (int reads = 1;; ++reads) {
        const struct stat before = st;
        const FileRead found = readonce(file.fd, path, std::uint64_t(before.st_size), lines, progress);
        if (::fstat(file.fd, &st) != 0) throw FileError("Cannot read", path, errno);
        if (unchanged(before, st)) return found;
        if (reads == 2) throw FileError("Cannot read", path, "the file changed while it was read");
    }
}

void writetextfile(const std::string& path, const LineList& lines, MakeTemporary make) {
    writetextfile(path, lines, TextFormat(), make);
}

void writetextfile(const std::string& path, const LineList& lines, const TextFormat& format, MakeTemporary make,
                   const Progress& progress) {
    writetextfile(path, SavedText(lines, format), make, progress);
}

void writetextfile(const std::string& path, const SavedText& text, MakeTemporary make, const Progress& progress) {
    Tally tally(progress, progress ? text.size() : 0);
    replacefile(path, [&](int fd) { return text.writeto(fd, tally); }, make);
}

}  // namespace engine
