// How a save replaces a file: what it refuses, what of the file it keeps, and what is on disk
// when it fails or is killed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "engine/fileerror.h"
#include "engine/fileio.h"
#include "engine/textfile.h"
#include "filetesting.h"

using testing_support::FileSizeLimit;
using testing_support::lastTemporary;
using testing_support::readAll;
using testing_support::recordTemporary;
using testing_support::refuseTemporary;
using testing_support::TempDir;
using testing_support::writeAll;
namespace fs = std::filesystem;

namespace {

constexpr uid_t nobody = 65534;

struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// The message of the FileError a save of `text` throws, or "" when it succeeds.
std::string saveError(const std::string& path, const std::string& text,
                      engine::MakeTemporary make = engine::maketemporary) {
    engine::LineList lines;
    lines.setText(text);
    try {
        engine::writetextfile(path, lines, make);
    } catch (const engine::FileError& e) {
        return e.what();
    }
    return "";
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> attribute(const std::string& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (got < 0) return std::nullopt;
    value.resize(std::size_t(got));
    return value;
}

// An access list in the system's form: the owner, `user` and the group may read and write.
std::string accessList(uid_t user) {
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(char(value >> (8 * i)));
    };
    put(2, 4);  // version
    const struct { std::uint16_t tag, perm; std::uint32_t id; } entries[] = {
        {0x01, 6, ~0u}, {0x02, 6, user}, {0x04, 6, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u},
    };
    for (const auto& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return bytes;
}

}  // namespace

// Though the folder lets the file be replaced, a file the user may not write is left alone; for
// root, whom permissions do not stop, a file with no write bit at all.
TEST(SaveFile, AFileTheUserMayNotWriteIsRefused) {
    const bool root = ::geteuid() == 0;
    const struct {
        mode_t mode;
        bool refusedToRoot, refusedToOwner;
    } cases[] = {{0444, true, true}, {0000, true, true}, {0464, false, true}};
    for (const auto& c : cases) {
        const bool refused = root ? c.refusedToRoot : c.refusedToOwner;
        for (const engine::MakeTemporary make : {engine::MakeTemporary(engine::maketemporary), refuseTemporary}) {
            const std::string what = "mode " + std::to_string(c.mode) + (make == refuseTemporary ? ", in place" : "");
            TempDir dir;
            const std::string target = dir.file("t.txt");
            writeAll(target, "old\r\n");
            fs::permissions(target, fs::perms(c.mode));
            const ino_t inode = statOf(target).st_ino;
            const std::string error = saveError(target, "new", make);
            if (!refused) {
                EXPECT_EQ(error, "") << what;
                continue;
            }
            EXPECT_EQ(error, "Cannot write " + target + ": Permission denied") << what;
            fs::permissions(target, fs::perms(0600));
            EXPECT_EQ(readAll(target), "old\r\n") << what;
            EXPECT_EQ(statOf(target).st_ino, inode) << what;
            EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{"t.txt"}) << what;
        }
    }
}

// Another user's file in a folder open to all, saved by a user who may not write it.
TEST(SaveFile, AnotherUsersFileIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    TempDir dir;
    fs::permissions(dir.path, fs::perms(0777));
    const std::string target = dir.file("t.txt");
    writeAll(target, "root's\r\n");
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
        const bool refused = saveError(target, "mine") == "Cannot write " + target + ": Permission denied";
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(readAll(target), "root's\r\n");
    EXPECT_EQ(statOf(target).st_uid, 0u);
    EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{"t.txt"});
}

// The replacement takes the file's owner and group, set-id bits, extended attributes and access
// list; it does not take the access list the folder would give a new file.
TEST(SaveFile, AReplacedFileKeepsItsOwnerModeAndAttributes) {
    TempDir dir;
    const std::string target = dir.file("t.txt");
    writeAll(target, "old\r\n");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(target.c_str(), nobody, nobody), 0);
    }
    ASSERT_EQ(::setxattr(target.c_str(), "user.note", "kept", 4, 0), 0) << "no user attributes here";
    const std::string acl = accessList(root ? nobody : ::geteuid());
    ASSERT_EQ(::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
    ASSERT_EQ(::chmod(target.c_str(), 06760), 0);
    const struct stat before = statOf(target);
    const std::optional<std::string> listBefore = attribute(target, "system.posix_acl_access");

    ASSERT_EQ(saveError(target, "new"), "");
    const struct stat after = statOf(target);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced through a temporary";
    EXPECT_EQ(readAll(target), "new\r\n");
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (root) {
        EXPECT_EQ(after.st_uid, nobody);
        EXPECT_EQ(after.st_gid, nobody);
    }
    EXPECT_EQ(attribute(target, "user.note"), "kept");
    EXPECT_EQ(attribute(target, "system.posix_acl_access"), listBefore);

    // A folder whose default list a new file would take: the file had none and gets none.
    const std::string plain = dir.file("plain.txt");
    writeAll(plain, "old\r\n");
    ASSERT_EQ(::chmod(plain.c_str(), 0644), 0);
    ASSERT_EQ(::setxattr(dir.path.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0), 0);
    ASSERT_EQ(saveError(plain, "new"), "");
    EXPECT_EQ(attribute(plain, "system.posix_acl_access"), std::nullopt);
    EXPECT_EQ(statOf(plain).st_mode & 07777, 0644u);
}

// Every name of a file with more than one sees the new text: the file is rewritten, not replaced.
TEST(SaveFile, AFileOfSeveralNamesIsRewrittenInPlace) {
    TempDir dir;
    const std::string target = dir.file("t.txt"), other = dir.file("other.txt");
    writeAll(target, std::string(5000, 'o'));
    fs::create_hard_link(target, other);
    const ino_t inode = statOf(target).st_ino;
    ASSERT_EQ(saveError(target, "new\r\ntext"), "");
    EXPECT_EQ(readAll(other), "new\r\ntext\r\n");
    EXPECT_EQ(statOf(target).st_ino, inode);
    EXPECT_EQ(statOf(other).st_nlink, 2u);
    EXPECT_EQ(namesIn(dir.path), (std::vector<std::string>{"other.txt", "t.txt"})) << "no old copy left";
}

// A rewrite in place that fails part way puts back an old file of several read buffers, from
// its copy beside the file or, in a folder that takes no new file, from memory. An old file the
// copy cannot be made of is not touched at all.
TEST(SaveFile, AFailedRewriteInPlacePutsBackAFileLargerThanAnyBuffer) {
    std::string old;
    for (int i = 0; old.size() < 3 * engine::callBytes + 100; ++i) old += "old line " + std::to_string(i) + "\r\n";
    const std::string text(5 * engine::callBytes, 'x');
    const struct {
        const char* what;
        engine::MakeTemporary make;
        rlim_t limit;
    } cases[] = {
        {"from its copy", engine::maketemporary, 4 * engine::callBytes},
        {"from memory", refuseTemporary, 4 * engine::callBytes},
        {"no copy to be made", engine::maketemporary, 2 * engine::callBytes},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string target = dir.file("t.txt"), other = dir.file("other.txt");
        writeAll(target, old);
        fs::create_hard_link(target, other);
        std::string error;
        {
            const FileSizeLimit limit(c.limit);
            error = saveError(target, text, c.make);
        }
        EXPECT_EQ(error, "Cannot write " + target + ": File too large") << c.what;
        EXPECT_TRUE(readAll(other) == old) << c.what;
        EXPECT_EQ(namesIn(dir.path), (std::vector<std::string>{"other.txt", "t.txt"})) << c.what;
    }
}

// A name so long that the temporary's would pass the folder's limit still gets a temporary, its
// name shortened, and so the file is replaced, not rewritten in place.
TEST(SaveFile, ALongNameStillGetsATemporary) {
    const long longest = ::pathconf(fs::temp_directory_path().c_str(), _PC_NAME_MAX);
    for (const long length : {200L, 234L, 235L, longest}) {
        TempDir dir;
        const std::string name = std::string(std::size_t(length) - 4, 'n') + ".txt";
        const std::string target = dir.file(name);
        writeAll(target, "old\r\n");
        const ino_t inode = statOf(target).st_ino;
        ASSERT_EQ(saveError(target, "new", recordTemporary), "") << length;
        const std::string temporary = fs::path(lastTemporary).filename().string();
        EXPECT_LE(long(temporary.size()), longest) << length;
        EXPECT_EQ(temporary.rfind(".nnnn", 0), 0u) << temporary;
        EXPECT_NE(statOf(target).st_ino, inode) << length << ": replaced, not rewritten";
        EXPECT_EQ(readAll(target), "new\r\n") << length;
        EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{name}) << length;
    }
}

// A good save removes the temporaries that killed saves of the same file left, and nothing else:
// not names that only look like one, not another file's, not an old copy, which may hold the
// only whole old text, not what is not the user's own regular file.
TEST(SaveFile, AGoodSaveRemovesTheTemporariesKilledSavesLeft) {
    const std::string longName = std::string(250, 'l') + ".txt";
    // Room for the mark and the six letters and digits after it.
    const long longest = ::pathconf(fs::temp_directory_path().c_str(), _PC_NAME_MAX);
    const std::string longStem = "." + std::string(std::size_t(longest) - 21, 'l');
    const struct {
        std::string file, leftover;
        bool removed;
    } cases[] = {
        {"t.txt", ".t.txt.kanvela-save-Ab12Cd", true},
        {longName, longStem + ".kanvela-save-x9Y8z7", true},
        {"t.txt", ".t.txt.kanvela-save-Ab12C", false},
        {"t.txt", ".t.txt.kanvela-save-Ab12Cd.x", false},
        {"t.txt", ".t.txt.kanvela-save-Ab-2Cd", false},
        {"t.txt", ".t.txt.kanvela-old-Ab12Cd", false},
        {"t.txt", ".u.txt.kanvela-save-Ab12Cd", false},
        {"t.txt", "t.txt.kanvela-save-Ab12Cd", false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeAll(dir.file(c.file), "old\r\n");
        writeAll(dir.file(c.leftover), "part of a save");
        ASSERT_EQ(saveError(dir.file(c.file), "new"), "");
        EXPECT_EQ(fs::exists(dir.file(c.leftover)), !c.removed) << c.leftover;
        EXPECT_EQ(readAll(dir.file(c.file)), "new\r\n");
    }
    // Of the right name but a link, a folder, or another user's.
    TempDir dir;
    const std::string target = dir.file("t.txt");
    writeAll(target, "old\r\n");
    writeAll(dir.file("aim"), "aim");
    fs::create_symlink(dir.file("aim"), dir.file(".t.txt.kanvela-save-Link01"));
    fs::create_directory(dir.file(".t.txt.kanvela-save-Fold01"));
    const bool root = ::geteuid() == 0;
    if (root) {
        writeAll(dir.file(".t.txt.kanvela-save-Othr01"), "theirs");
        ASSERT_EQ(::chown(dir.file(".t.txt.kanvela-save-Othr01").c_str(), nobody, nobody), 0);
    }
    ASSERT_EQ(saveError(target, "new"), "");
    std::vector<std::string> kept{".t.txt.kanvela-save-Fold01", ".t.txt.kanvela-save-Link01", "aim", "t.txt"};
    if (root) kept.insert(kept.begin() + 2, ".t.txt.kanvela-save-Othr01");
    EXPECT_EQ(namesIn(dir.path), kept);
    EXPECT_EQ(readAll(dir.file("aim")), "aim");
}

// A save killed at random moments of an in-place rewrite leaves the old text or the new one on
// disk every time: in the file, or, while the file is half rewritten, in the old copy beside it.
TEST(SaveFile, AKillAtAnyMomentOfARewriteInPlaceLeavesTheOldOrTheNewText) {
    TempDir dir;
    const std::string target = dir.file("t.txt"), other = dir.file("other.txt");
    std::string old, text;
    for (int i = 0; i < 150000; ++i) {
        old += "the old line " + std::to_string(i) + "\r\n";
        text += "and this is the new text's line " + std::to_string(i) + "\r\n";
    }
    engine::LineList lines;
    lines.setText(text);
    writeAll(target, old);
    fs::create_hard_link(target, other);
    // Each write call of the rewrite waits a little, so that kills land inside it as well as in
    // the copying and syncing around it.
    const engine::Progress slow = [](std::uint64_t, std::uint64_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return true;
    };
    const auto save = [&] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                engine::writetextfile(target, lines, engine::TextFormat(), engine::maketemporary, slow);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        return pid;
    };
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(save(), &status, 0);
    const auto whole = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(readAll(other) == text);

    std::mt19937 random(21);
    std::uniform_real_distribution<double> moment(0, 1.1);
    std::map<std::string, int> seen;
    for (int run = 0; run < 60; ++run) {
        writeAll(target, old);  // in place, for both names
        const pid_t pid = save();
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(whole * moment(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = readAll(other);
        std::string state = now == old ? "old" : now == text ? "new" : "";
        for (const std::string& name : namesIn(dir.path)) {
            if (name.rfind(".t.txt.kanvela-old-", 0) != 0) continue;
            if (state.empty() && readAll(dir.file(name)) == old) state = "old in its copy";
            fs::remove(dir.file(name));
        }
        ASSERT_FALSE(state.empty()) << "run " << run << ": neither text is on disk";
        ++seen[state];
    }
    for (const auto& [state, count] : seen) std::cout << state << ": " << count << " kills\n";
    EXPECT_GT(seen["old in its copy"], 0) << "no kill came while the file was half rewritten";
    EXPECT_EQ(statOf(other).st_nlink, 2u);
}
