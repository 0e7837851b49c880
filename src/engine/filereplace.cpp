#include "engine/filereplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/fileerror.h"
#include "engine/fileio.h"

namespace engine {

namespace {

// The hidden names beside a file: its name after a dot, then the program's mark and mkostemp's
// six letters and digits, so that one left by a killed save is neither clutter in a listing nor
// taken for the user's own file. A temporary holds new bytes that never replaced the file; an
// old copy holds the file as it was before an in-place rewrite.
constexpr std::string_view temporaryMark = ".kanvela-save-";
constexpr std::string_view oldCopyMark = ".kanvela-old-";
constexpr std::string_view randomPart = "XXXXXX";

struct Place {
    std::string folder;  // with its final slash; empty for the current one
    std::string name;
};

Place placeof(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return {path.substr(0, base), path.substr(base)};
}

// The start of the file's hidden names, shortened where a long name would make them pass the
// longest name the folder takes: a temporary that cannot be made sends the save in place.
std::string hiddenstem(const Place& place) {
    long longest = ::pathconf(place.folder.empty() ? "." : place.folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = NAME_MAX;
    const std::size_t tail = std::max(temporaryMark.size(), oldCopyMark.size()) + randomPart.size();
    std::string stem = "." + place.name;
    stem.resize(std::clamp<std::size_t>(std::size_t(longest) - std::min(std::size_t(longest), tail), 1, stem.size()));
    return stem;
}

// Whether `name` is one of the temporaries a save of the file whose stem is `stem` makes.
bool isTemporary(std::string_view name, const std::string& stem) {
    if (name.size() != stem.size() + temporaryMark.size() + randomPart.size()) return false;
    if (!name.starts_with(stem) || name.substr(stem.size(), temporaryMark.size()) != temporaryMark) return false;
    const std::string_view random = name.substr(name.size() - randomPart.size());
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes the temporaries that killed saves of the file left: only the user's own regular files
// of exactly that name. Old copies stay: after a kill during an in-place rewrite one may hold
// the only whole old text.
void removeleftovers(const Place& place, const std::string& stem) {
    DIR* folder = ::opendir(place.folder.empty() ? "." : place.folder.c_str());
    if (!folder) return;
    const int fd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        struct stat st {};
        if (isTemporary(entry->d_name, stem) && ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(folder);
}

// A file the user may not write is not replaced behind its back, though the folder would let
// it; root, whom permissions do not stop, is held to the file's write bits.
void refuseunwritable(const std::string& given, const std::string& path, const struct stat& st) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) throw FileError("Cannot write", given, errno);
    if (::geteuid() == 0 && (st.st_mode & 0222) == 0) throw FileError("Cannot write", given, EACCES);
}

// The bytes a call of the extended attribute family gives, asked for their size first; none when
// it fails.
template <typename Call>
std::optional<std::string> attributebytes(Call call) {
    for (int tries = 0; tries < 3; ++tries) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string bytes(std::size_t(size), '\0');
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) return bytes.substr(0, std::size_t(got));
        if (errno != ERANGE) return std::nullopt;  // else it grew in between
    }
    return std::nullopt;
}

// Copies the file's extended attributes, its access list among them, onto the temporary; one
// that cannot be set is left behind rather than failing the save.
void copyattributes(const std::string& path, int to) {
    constexpr std::string_view accessList = "system.posix_acl_access";
    const std::string names =
        attributebytes([&](char* out, std::size_t size) { return ::listxattr(path.c_str(), out, size); }).value_or("");
    bool listed = false;
    for (std::string_view rest = names; !rest.empty();) {
        const std::string name(rest.substr(0, rest.find('\0')));
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
        const std::optional<std::string> value = attributebytes(
            [&](char* out, std::size_t size) { return ::getxattr(path.c_str(), name.c_str(), out, size); });
        if (value) ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0);
        listed = listed || name == accessList;
    }
    // A folder's default list gives the temporary an access list the file did not have.
    if (!listed) ::fremovexattr(to, accessList.data());
}

// The replacement takes the file's owner and group where the user may give them (root always
// may; another user at least a group of theirs), then its attributes and its mode, which a change
// of owner clears the set-id bits of.
void keepidentity(int fd, const std::string& path, const struct stat& st) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, uid_t(-1), st.st_gid) != 0) {
        // Neither is the user's to give: the file becomes theirs, as one they write anew does.
    }
    copyattributes(path, fd);
    ::fchmod(fd, st.st_mode & 07777);
}

void givenewmode(int fd) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// The content goes to the temporary, which then takes the file's place in one step.
void replaceby(const std::string& given, const std::string& path, const std::string& temp, Descriptor& file,
               const struct stat* old, const WriteContent& write) {
    const auto fail = [&](int error) {
        ::unlink(temp.c_str());
        throw FileError("Cannot write", given, error);
    };
    if (const int error = write(file.fd)) fail(error);
    if (old)
        keepidentity(file.fd, path, *old);
    else
        givenewmode(file.fd);
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno);
}

// Where no copy can be made, the old bytes are kept in memory while the file is rewritten.
void rewritefrommemory(const std::string& given, int fd, const WriteContent& write) {
    std::string old;
    if (const int error = readon(fd, old, SIZE_MAX); error != 0) throw FileError("Cannot write", given, error);
    const int error = write(fd);
    if (error == 0) return;
    off_t offset = 0;
    iovec back{old.data(), old.size()};
    if (writeat(fd, {&back, 1}, offset) != 0 || ::ftruncate(fd, offset) != 0 || ::fsync(fd) != 0)
        throw FileError("Cannot write", given,
                        std::string(std::strerror(error)) + "; the old content could not be written back");
    throw FileError("Cannot write", given, error);
}

// The old copy's name in the folder is on disk before the file is touched.
int syncfolder(const Place& place) {
    const Descriptor folder{::open(place.folder.empty() ? "." : place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    return folder.fd >= 0 && ::fsync(folder.fd) == 0 ? 0 : errno;
}

// The file itself is rewritten, its old bytes first copied beside it and synced, so that a kill
// at any moment leaves the old text on disk under one of the two names; a failed write puts
// them back. `createerror`, when not 0, is why no temporary could be made: the reason given when
// there is no file to rewrite.
void rewriteinplace(const std::string& given, const std::string& path, const Place& place, const std::string& stem,
                    const WriteContent& write, MakeTemporary make, int createerror) {
    const Descriptor file{::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (createerror != 0) throw FileError("Cannot create", given, createerror);
        throw FileError("Cannot write", given, errno);
    }
    std::string copy = place.folder + stem + std::string(oldCopyMark) + std::string(randomPart);
    const Descriptor kept{make(copy)};
    if (kept.fd < 0) {
        rewritefrommemory(given, file.fd, write);
        return;
    }
    int error = copywhole(file.fd, kept.fd);
    if (error == 0) error = ::fsync(kept.fd) == 0 ? syncfolder(place) : errno;
    if (error != 0) {
        ::unlink(copy.c_str());
        throw FileError("Cannot write", given, error);
    }
    error = write(file.fd);
    if (error == 0) {
        ::unlink(copy.c_str());
        return;
    }
    if (copywhole(kept.fd, file.fd) != 0 || ::fsync(file.fd) != 0)
        throw FileError("Cannot write", given,
                        std::string(std::strerror(error)) + "; the old content could not be written back and is kept in " +
                            copy);
    ::unlink(copy.c_str());
    throw FileError("Cannot write", given, error);
}

}  // namespace

int maketemporary(std::string& name) { return ::mkostemp(name.data(), O_CLOEXEC); }

void replacefile(const std::string& given, const WriteContent& write, MakeTemporary make) {
    std::string path = given;
    if (char* real = ::realpath(given.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) throw FileError("Cannot write", given, EISDIR);
    if (exists) refuseunwritable(given, path, st);
    const Place place = placeof(path);
    const std::string stem = hiddenstem(place);
    // Every name of a file with more than one sees its new text.
    if (exists && S_ISREG(st.st_mode) && st.st_nlink > 1) {
        rewriteinplace(given, path, place, stem, write, make, 0);
    } else {
        // Beside the file, so that renaming it over the file is atomic.
        std::string temp = place.folder + stem + std::string(temporaryMark) + std::string(randomPart);
        Descriptor file{make(temp)};
        if (file.fd < 0)
            rewriteinplace(given, path, place, stem, write, make, errno);
        else
            replaceby(given, path, temp, file, exists ? &st : nullptr, write);
    }
    removeleftovers(place, stem);
}

}  // namespace engine
