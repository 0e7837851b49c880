#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/fileerror.h"
#include "fixture.h"

using testing_support::Editor;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    TempDir() : path(fs::temp_directory_path() / ("kanvela-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))) {
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    fs::path path;
    static inline int counter = 0;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

TEST(TextFile, ReadingRules) {
    struct Case { std::string bytes; std::vector<std::string> lines; };
    const Case cases[] = {
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\nb\rc", {"a", "b", "c"}},
        {std::string("ab\0cd\r\nef", 9), {"ab"}},
        {"", {""}},
        {std::string("\0x", 2), {""}},
        {"\xA1\xD4\xE8 \t \r\n", {"\xA1\xD4\xE8 \t "}},  // bytes as they are: no trimming, no conversion
    };
    TempDir dir;
    for (const Case& c : cases) {
        Editor e;
        writeAll(dir.file("in.txt"), c.bytes);
        e.memo.gotopos(5, 5);
        e.memo.loadfile(dir.file("in.txt"));
        ASSERT_EQ(e.memo.lines.count(), int(c.lines.size()));
        for (int i = 0; i < e.memo.lines.count(); ++i) EXPECT_EQ(e.memo.lines[i], c.lines[std::size_t(i)]);
        EXPECT_FALSE(e.memo.modified);
        EXPECT_EQ(e.memo.curline, 0);
        EXPECT_EQ(e.memo.curcol, 0);
    }
}

TEST(TextFile, WritingEndsEveryLineWithCRLF) {
    TempDir dir;
    Editor e;
    e.memo.savefile(dir.file("empty.txt"));
    EXPECT_EQ(readAll(dir.file("empty.txt")), "\r\n");
    writeAll(dir.file("lf.txt"), "x\ny\rz");
    e.memo.loadfile(dir.file("lf.txt"));
    e.memo.lines.add("");
    e.memo.savefile(dir.file("lf.txt"));
    EXPECT_FALSE(e.memo.modified);
    EXPECT_EQ(readAll(dir.file("lf.txt")), "x\r\ny\r\nz\r\n\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2) << "no temporary left";
}

TEST(TextFile, SavingKeepsPermissionsAndWritesThroughALink) {
    TempDir dir;
    writeAll(dir.file("t.txt"), "old");
    fs::permissions(dir.file("t.txt"), fs::perms(0640));
    fs::create_symlink(dir.file("t.txt"), dir.file("link.txt"));
    Editor e;
    e.memo.lines.setText("new");
    e.memo.savefile(dir.file("link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir.file("link.txt")));
    EXPECT_EQ(readAll(dir.file("t.txt")), "new\r\n");
    EXPECT_EQ(fs::status(dir.file("t.txt")).permissions(), fs::perms(0640));
}

TEST(TextFile, ErrorsNameTheFileAndLoseNothing) {
    TempDir dir;
    Editor e;
    e.memo.lines.setText("keep");
    const std::string missing = dir.file("no/such/dir/x.txt");
    try {
        e.memo.savefile(missing);
        FAIL() << "saved into a missing directory";
    } catch (const engine::FileError& err) {
        EXPECT_EQ(std::string(err.what()), "Cannot create " + missing + ": No such file or directory");
    }
    EXPECT_TRUE(e.memo.modified);
    EXPECT_THROW(e.memo.savefile(dir.path.string()), engine::FileError);  // a directory where the file should be
    EXPECT_EQ(e.memo.lines[0], "keep");

    try {
        e.memo.loadfile(dir.path.string());
        FAIL() << "read a directory";
    } catch (const engine::FileError& err) {
        EXPECT_EQ(std::string(err.what()), "Cannot read " + dir.path.string() + ": Is a directory");
    }
    EXPECT_EQ(e.memo.lines.count(), 1);  // a failed open leaves one empty line, unmodified
    EXPECT_EQ(e.memo.lines[0], "");
    EXPECT_FALSE(e.memo.modified);
    EXPECT_THROW(e.memo.loadfile(missing), engine::FileError);
}

TEST(TextFile, AFailedWriteLeavesTheOldFileAsItWas) {
    TempDir dir;
    const std::string target = dir.file("t.txt");
    writeAll(target, "the old text\r\n");
    Editor e;
    e.memo.lines.setText(std::string(200000, 'x'));
    // A file-size limit makes the write fail part way, as a full disk would.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(e.memo.savefile(target), engine::FileError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);
    EXPECT_EQ(readAll(target), "the old text\r\n");
    EXPECT_TRUE(e.memo.modified);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1) << "no temporary left";
}

TEST(TextFile, EveryByteButLineEndsAndNulSurvivesASaveAndALoad) {
    TempDir dir;
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') all += char(b);
    Editor e;
    e.memo.lines.setText(all);
    e.memo.savefile(dir.file("bytes.txt"));
    EXPECT_EQ(readAll(dir.file("bytes.txt")), all + "\r\n");
    Editor back;
    back.memo.loadfile(dir.file("bytes.txt"));
    ASSERT_EQ(back.memo.lines.count(), 1);
    EXPECT_EQ(back.memo.lines[0], all);
}
