#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <tuple>

#include "engine/fileerror.h"
#include "engine/textfile.h"
#include "filetesting.h"
#include "fixture.h"
#include "thai/tis620.h"

using testing_support::Editor;
using testing_support::FileSizeLimit;
using testing_support::lastTemporary;
using testing_support::readAll;
using testing_support::recordTemporary;
using testing_support::refuseTemporary;
using testing_support::TempDir;
using testing_support::writeAll;
namespace fs = std::filesystem;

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
        EXPECT_FALSE(e.memo.modified());
        EXPECT_EQ(e.memo.curline, 0);
        EXPECT_EQ(e.memo.curcol, 0);
    }
}

TEST(TextFile, WritingEndsEveryLineWithCRLF) {
    TempDir dir;
    Editor e;
    e.memo.savefile(dir.file("empty.txt"));
    EXPECT_EQ(readAll(dir.file("empty.txt")), "\r\n");
    // A lone CR first gives CR LF throughout.
    writeAll(dir.file("cr.txt"), "x\ry\nz\r");
    e.memo.loadfile(dir.file("cr.txt"));
    e.memo.lines.add("");
    e.memo.savefile(dir.file("cr.txt"));
    EXPECT_FALSE(e.memo.modified());
    EXPECT_EQ(readAll(dir.file("cr.txt")), "x\r\ny\r\nz\r\n\r\n");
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
    EXPECT_TRUE(e.memo.modified());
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
    EXPECT_FALSE(e.memo.modified());
    EXPECT_THROW(e.memo.loadfile(missing), engine::FileError);
}

TEST(TextFile, AFailedWriteLeavesTheOldFileAsItWas) {
    TempDir dir;
    const std::string target = dir.file("t.txt");
    writeAll(target, "the old text\r\n");
    Editor e;
    e.memo.lines.setText(std::string(200000, 'x'));
    {
        const FileSizeLimit limit(4096);
        EXPECT_THROW(e.memo.savefile(target), engine::FileError);
    }
    EXPECT_EQ(readAll(target), "the old text\r\n");
    EXPECT_TRUE(e.memo.modified());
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

// The files of /proc say their size is 0: they are read to their end all the same. Mappings of
// alternating access, which the system keeps apart, make this one longer than a read's buffer.
TEST(TextFile, AFileLongerThanItsSizeSaysIsReadToItsEnd) {
    std::vector<void*> maps;
    for (int i = 0; i < 30000; ++i) {
        void* map = ::mmap(nullptr, 4096, i % 2 ? PROT_READ : PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(map, MAP_FAILED);
        maps.push_back(map);
    }
    engine::LineList lines;
    engine::readtextfile("/proc/self/maps", lines);
    for (void* map : maps) ::munmap(map, 4096);
    EXPECT_GE(lines.count(), 30000);
}

TEST(TextFile, OnlyRegularFilesAreRead) {
    TempDir dir;
    const std::string fifo = dir.file("pipe.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        Editor e;
        e.memo.lines.setText("keep");
        try {
            engine::readtextfile(path, e.memo.lines);  // a pipe with no writer once blocked here forever
            FAIL() << "read " << path;
        } catch (const engine::FileError& err) {
            EXPECT_EQ(std::string(err.what()), "Cannot open " + path + ": not a regular file");
        }
        EXPECT_EQ(e.memo.lines.text(), "keep\r\n");
    }
}

TEST(TextFile, TheTemporaryIsHiddenAndNamedAfterTheProgram) {
    TempDir dir;
    Editor e;
    e.memo.lines.setText("x");
    engine::writetextfile(dir.file("notes.txt"), e.memo.lines, recordTemporary);
    const std::string name = fs::path(lastTemporary).filename().string();
    EXPECT_EQ(name.rfind(".notes.txt.kanvela-", 0), 0u) << name;
    EXPECT_EQ(fs::path(lastTemporary).parent_path(), dir.path);
    EXPECT_EQ(readAll(dir.file("notes.txt")), "x\r\n");
}

TEST(TextFile, AFolderThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
    TempDir dir;
    const std::string target = dir.file("shared.txt");
    writeAll(target, std::string(5000, 'o'));
    fs::permissions(target, fs::perms(0604));
    auto inode = [&] {
        struct stat st {};
        ::stat(target.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    Editor e;
    e.memo.lines.setText("new\r\ntext");
    engine::writetextfile(target, e.memo.lines, refuseTemporary);
    EXPECT_EQ(readAll(target), "new\r\ntext\r\n") << "cut to the new length";
    EXPECT_EQ(inode(), before) << "the same file, not a replacement";
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0604));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);

    // A write that fails part way puts the old bytes back and says why.
    writeAll(target, "the old text\r\n");
    e.memo.lines.setText(std::string(200000, 'x'));
    std::string message;
    try {
        const FileSizeLimit limit(4096);
        engine::writetextfile(target, e.memo.lines, refuseTemporary);
    } catch (const engine::FileError& err) {
        message = err.what();
    }
    EXPECT_EQ(message, "Cannot write " + target + ": File too large");
    EXPECT_EQ(readAll(target), "the old text\r\n");

    // With no file to rewrite, the reason the temporary could not be made is given.
    try {
        engine::writetextfile(dir.file("new.txt"), e.memo.lines, refuseTemporary);
        FAIL() << "created a file where no file can be created";
    } catch (const engine::FileError& err) {
        EXPECT_EQ(std::string(err.what()), "Cannot create " + dir.file("new.txt") + ": Permission denied");
    }
    EXPECT_FALSE(fs::exists(dir.file("new.txt")));
}

TEST(TextFile, ANewFileTakesItsPermissionsFromTheUmask) {
    TempDir dir;
    Editor e;
    const mode_t saved = ::umask(0);
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        ::umask(mask);
        const std::string path = dir.file(std::to_string(mask) + ".txt");
        e.memo.savefile(path);
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(0666 & ~mask)) << std::oct << mask;
    }
    ::umask(saved);
}

// A text of more blocks than one write call takes is saved whole, through a temporary and in
// place over a longer file.
TEST(TextFile, ATextOfManyBlocksIsSavedWhole) {
    TempDir dir;
    std::string text;
    for (int i = 0; i < 700000; ++i) (text += std::to_string(i)) += "\r\n";
    Editor e;
    e.memo.lines.setText(text);
    int blocks = 0;
    e.memo.lines.forEachBlock(0, [&](std::string_view, std::int64_t) { return ++blocks > 0; });
    ASSERT_GT(blocks, 1024);  // the most pieces one call writes
    const std::string target = dir.file("big.txt");
    e.memo.savefile(target);
    EXPECT_TRUE(readAll(target) == text);
    writeAll(target, std::string(text.size() + 5000, 'o'));
    engine::writetextfile(target, e.memo.lines, refuseTemporary);
    EXPECT_TRUE(readAll(target) == text);
}

namespace {

// ภาษาไทย สวัสดีครับ, with curly quotes and an ellipsis, in UTF-8 and in TIS-620.
const std::string thaiUtf8 = "\xE2\x80\x9C\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97"
                             "\xE0\xB8\xA2\xE2\x80\x9D \xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94"
                             "\xE0\xB8\xB5\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A\xE2\x80\xA6";
const std::string thaiTis = "\x93\xC0\xD2\xC9\xD2\xE4\xB7\xC2\x94 \xCA\xC7\xD1\xCA\xB4\xD5\xA4\xC3\xD1\xBA\x85";

// `count` lines of that Thai, each ended by LF.
std::string thaiLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text.append(thaiUtf8).push_back('\n');
    return text;
}

// What reading a file of these bytes finds, the lines read into `lines`.
engine::FileRead readBytes(const TempDir& dir, const std::string& bytes, engine::LineList& lines) {
    const std::string path = dir.file("x.txt");
    writeAll(path, bytes);
    return engine::readtextfile(path, lines);
}

// `before` and a long line, then `after`, so that a file read in two parts has its second
// begin with `after`: the middle of the file falls in the long line.
std::string atMiddle(const std::string& before, const std::string& after) {
    std::string text = before;
    text.append(5000, 'a').push_back('\n');
    return text.append(after);
}

}  // namespace

TEST(TextFile, AUtf8ThaiFileOpensAsThaiAndSavesBackAsItCame) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string cases[] = {
        thaiUtf8 + "\n" + "abc\n",
        thaiUtf8 + "\r\n" + "abc\r\n",
        "abc\n" + thaiUtf8,
        bom + thaiUtf8 + "\r\n\r\n",
        bom + "plain ASCII\n",
        std::string(70000, 'a') + "\n" + thaiUtf8 + "\n",  // Thai only after the first bytes looked at
    };
    TempDir dir;
    for (const std::string& c : cases) {
        const std::string path = dir.file("u.txt");
        writeAll(path, c);
        Editor e;
        EXPECT_FALSE(e.memo.loadfile(path));
        ASSERT_TRUE(e.memo.textformat().utf8()) << c.substr(0, 40);
        if (c.find(thaiUtf8) != std::string::npos) {
            EXPECT_NE(e.text().find(thaiTis), std::string::npos) << "shown as TIS-620";
        }
        e.memo.savefile(path);
        EXPECT_EQ(readAll(path), c) << "unchanged, saved byte for byte";
    }
}

TEST(TextFile, ThaiTypedIntoAUtf8FileIsSavedAsUtf8) {
    TempDir dir;
    const std::string path = dir.file("u.txt");
    writeAll(path, thaiUtf8 + "\nend\n");
    Editor e;
    e.memo.loadfile(path);
    e.memo.gotopos(1, 3);
    for (const char c : std::string("\xA1\xD4\xE8")) e.memo.typechar(std::uint8_t(c));  // กิ่
    e.memo.savefile(path);
    EXPECT_EQ(readAll(path), thaiUtf8 + "\nend\xE0\xB8\x81\xE0\xB8\xB4\xE0\xB9\x88\n");
}

TEST(TextFile, Utf8ThatTis620CannotHoldIsReadByteForByte) {
    TempDir dir;
    const std::string path = dir.file("x.txt");
    const std::string bytes = "one\ntwo\ncaf\xC3\xA9 " + thaiUtf8 + "\n";
    writeAll(path, bytes);
    Editor e;
    const auto unheld = e.memo.loadfile(path);
    ASSERT_TRUE(unheld);
    EXPECT_EQ(unheld->character, "\xC3\xA9");
    EXPECT_EQ(unheld->line, 3u);
    EXPECT_FALSE(e.memo.textformat().utf8());
    e.memo.savefile(path);
    EXPECT_EQ(readAll(path), bytes) << "every byte, the line ends too";
}

// The first character without a byte is told with its line, also past the pieces read at a time
// and in either part of a file large enough to be read in two at once; it is told only of a file
// that is UTF-8 to its end, or to a NUL.
TEST(TextFile, TheFirstCharacterWithoutAByteIsToldWithItsLine) {
    const std::string half = thaiLines(40000);  // each part of the longer files, some MiB
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::string bytes, character;
        std::size_t line;
    } cases[] = {
        {"\xC3\xA9", "\xC3\xA9", 1},
        {thaiUtf8 + "\r\n\xE0\xB8\x82\n\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", 3},
        {"a\rb\r\n\n\xCE\xA9", "\xCE\xA9", 4},
        {thaiUtf8 + "\r\xC3\xA9", "\xC3\xA9", 2},
        {bom + "\n\n\xE4\xB8\xAD", "\xE4\xB8\xAD", 3},
        {half + half + "x \xC3\xA9", "\xC3\xA9", 80001},
        {"\xC3\xA9\n" + half + half + "\xC3\xBC", "\xC3\xA9", 1},
        {"\xC3\xA9\n" + half + half + std::string("\0\xFF", 2), "\xC3\xA9", 1},
        {"\xC3\xA9\n" + half + half + "\xFF", "", 0},  // not UTF-8 after all
        {half + "\xC3\xA9\n" + half + "\xFF", "", 0},
        // What looks like a byte-order mark where the second part begins is a character, U+FEFF.
        {atMiddle(half, bom + half), bom, 40002},
        {thaiUtf8 + std::string(5 << 20, 'a') + "\xC3\xA9", "\xC3\xA9", 1},  // one line: no second part
    };
    TempDir dir;
    for (const auto& c : cases) {
        engine::LineList lines;
        const engine::FileRead found = readBytes(dir, c.bytes, lines);
        EXPECT_FALSE(found.format.utf8());
        engine::LineList raw;
        raw.setText(c.bytes);
        EXPECT_TRUE(lines.text() == raw.text()) << "read byte for byte: " << c.line;
        EXPECT_EQ(found.unholdable.has_value(), !c.character.empty()) << c.line;
        if (found.unholdable) {
            EXPECT_EQ(found.unholdable->character, c.character) << c.line;
            EXPECT_EQ(found.unholdable->line, c.line);
        }
    }
}

// A file read in two parts at once is read as one: a NUL in the first ends the text whatever
// the second holds, and the second ends at its own.
TEST(TextFile, ALargeUtf8FileReadInTwoPartsIsReadAsOne) {
    const std::string half = thaiLines(40000), nul("\0\xFF", 2);
    const struct {
        std::string bytes;
        std::size_t tisLength;  // of the text up to its NUL, with CR LF for LF
    } cases[] = {
        {half + nul + half + "\xFF", 40000 * (thaiTis.size() + 2)},
        {atMiddle(half, nul + half), 40000 * (thaiTis.size() + 2) + 5002},
        {half + half + nul, 80000 * (thaiTis.size() + 2)},
    };
    TempDir dir;
    for (const auto& c : cases) {
        engine::LineList lines;
        const engine::FileRead found = readBytes(dir, c.bytes, lines);
        EXPECT_TRUE(found.format.utf8());
        EXPECT_FALSE(found.unholdable);
        EXPECT_EQ(std::size_t(lines.textLength()), c.tisLength);
        EXPECT_EQ(lines[39999], thaiTis);
    }
}

TEST(TextFile, TheEncodingOfTheNextSaveCanBeSwitched) {
    TempDir dir;
    const std::string path = dir.file("t.txt");
    writeAll(path, thaiTis + "\r\n");  // TIS-620: its first Thai byte breaks UTF-8
    Editor e;
    e.memo.loadfile(path);
    EXPECT_FALSE(e.memo.textformat().utf8());
    e.memo.setutf8(true);
    EXPECT_TRUE(e.memo.modified());
    e.memo.savefile(path);
    EXPECT_EQ(readAll(path), thaiUtf8 + "\r\n");
    e.memo.setutf8(false);
    e.memo.savefile(path);
    EXPECT_EQ(readAll(path), thaiTis + "\r\n");
    e.memo.setutf8(true);
    e.memo.newtext();
    EXPECT_FALSE(e.memo.textformat().utf8()) << "New starts a TIS-620 text";
}

namespace {

struct Report {
    std::uint64_t done, total;
};

// A Progress that notes every report and asks to stop at report `stopAt` (1-based; never when 0).
engine::Progress recorder(std::vector<Report>& reports, std::size_t stopAt = 0) {
    return [&reports, stopAt](std::uint64_t done, std::uint64_t total) {
        reports.push_back({done, total});
        return reports.size() != stopAt;
    };
}

void expectGrowingTo(const std::vector<Report>& reports, std::uint64_t total, const std::string& what) {
    ASSERT_GE(reports.size(), 3u) << what;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].total, total) << what << " report " << i;
        if (i > 0) {
            EXPECT_GE(reports[i].done, reports[i - 1].done) << what << " report " << i;
        }
    }
    EXPECT_EQ(reports.back().done, total) << what;
}

// Files of a few MiB, more than a few pieces of a read or a write, one of each kind the reading
// tells apart: TIS-620 is read straight into lines, ASCII and UTF-8 are read as UTF-8.
struct BigFile {
    const char* kind;
    std::string bytes;
};

std::vector<BigFile> bigFiles() {
    std::string tis, ascii, utf8;
    for (int i = 0; i < 100000; ++i) {
        tis += thaiTis + " " + std::to_string(i) + "\r\n";
        ascii += "line " + std::to_string(i) + " of some ASCII text\n";
        utf8 += thaiUtf8 + std::to_string(i) + "\n";
    }
    return {{"TIS-620", tis}, {"ASCII", ascii}, {"UTF-8", utf8}};
}

}  // namespace

TEST(TextFile, LoadAndSaveTellTheirProgressUpToTheWhole) {
    TempDir dir;
    for (const BigFile& f : bigFiles()) {
        const std::string path = dir.file("big.txt");
        writeAll(path, f.bytes);
        Editor e;
        std::vector<Report> reports;
        e.memo.loadfile(path, recorder(reports));
        expectGrowingTo(reports, f.bytes.size(), std::string("load of ") + f.kind);
        EXPECT_EQ(e.memo.lines.count(), 100000) << f.kind;

        reports.clear();
        const std::string saved = dir.file("saved.txt");
        e.memo.savefile(saved, recorder(reports, 2));
        expectGrowingTo(reports, fs::file_size(saved), std::string("save of ") + f.kind);
        EXPECT_FALSE(e.memo.modified()) << "a save does not stop for its progress";
        Editor back;
        back.memo.loadfile(saved);
        EXPECT_TRUE(back.text() == e.text()) << f.kind;
    }
}

// A cancelled load, early or at its very last report, keeps the text and everything about it.
TEST(TextFile, ACancelledLoadLeavesTheTextAsItWas) {
    TempDir dir;
    for (const BigFile& f : bigFiles()) {
        const std::string path = dir.file("big.txt");
        writeAll(path, f.bytes);
        std::vector<Report> all;
        Editor{}.memo.loadfile(path, recorder(all));
        for (const std::size_t stopAt : {std::size_t(1), all.size()}) {
            const std::string what = std::string(f.kind) + ", stopped at report " + std::to_string(stopAt);
            Editor e(600, 64);  // two rows, so that the view has scrolled to the selection's end
            e.show("one\r\ntwo\r\nthree\r\nfour");
            e.memo.setutf8(true);
            e.memo.gotopos(0, 3);
            e.memo.typechar('x');
            e.select(1, 1, 3, 2);
            const std::string text = e.text();
            std::vector<Report> reports;
            EXPECT_THROW(e.memo.loadfile(path, recorder(reports, stopAt)), engine::Cancelled) << what;
            EXPECT_EQ(reports.size(), stopAt) << what << ": nothing told after the stop";
            EXPECT_EQ(e.text(), text) << what;
            EXPECT_EQ(std::tie(e.memo.curline, e.memo.curcol, e.memo.topline), std::tuple(3, 2, 2)) << what;
            EXPECT_TRUE(e.memo.hassel) << what;
            EXPECT_EQ(std::tie(e.memo.selanchorline, e.memo.selanchorcol, e.memo.selendline, e.memo.selendcol),
                      std::tuple(1, 1, 3, 2)) << what;
            EXPECT_TRUE(e.memo.modified()) << what;
            EXPECT_TRUE(e.memo.textformat().utf8()) << what;
            ASSERT_TRUE(e.memo.canundo()) << what;
            e.memo.undo();
            EXPECT_EQ(e.text(), "one\r\ntwo\r\nthree\r\nfour\r\n") << what << ": the typing is still undone";
        }
    }
}

// A long text is measured in two halves and converted while its converted parts are written: in
// every UTF-8 form it is the conversion of the whole text, a line longer than a write among its
// lines, with its progress up to the whole, and its byte without a character is found in the
// second half; a write that fails part way leaves the old file and no temporary.
TEST(TextFile, ALongTextSavesAsUtf8WholeInEveryForm) {
    std::string text;
    for (int i = 0; text.size() < 6 * engine::callBytes; ++i) {
        text += thaiTis + std::to_string(i) + (i == 150000 ? "\xDB\r\n" : "\r\n");
        if (i == 1000) text += std::string(3 * engine::callBytes / 2, '\xA1') + "\r\n";
    }
    using thai::Encoding, thai::LineEnd;
    const struct {
        engine::TextFormat form;
        std::string before;  // of the conversion of the text
        bool lf;
    } cases[] = {
        {{Encoding::Utf8, LineEnd::CrLf, true}, "", false},
        {{Encoding::Utf8Bom, LineEnd::Lf, true}, "\xEF\xBB\xBF", true},
        {{Encoding::Utf8, LineEnd::Lf, false}, "", true},
    };
    TempDir dir;
    Editor e;
    e.memo.lines.setText(text);
    e.memo.setutf8(true);
    EXPECT_EQ(e.memo.uncharactered(), std::pair(150001, std::uint8_t(0xDB))) << "in the second half";
    const std::string target = dir.file("big.txt");
    for (const auto& c : cases) {
        std::string expected = text;
        if (!c.form.finalLineEnd) expected.resize(expected.size() - 2);
        if (c.lf) std::erase(expected, '\r');
        expected = c.before + thai::tis620ToUtf8(expected);
        std::vector<Report> reports;
        engine::writetextfile(target, e.memo.lines, c.form, engine::maketemporary, recorder(reports));
        EXPECT_TRUE(readAll(target) == expected) << c.before.size() << c.lf;
        expectGrowingTo(reports, expected.size(), "a long save");
    }
    writeAll(target, "the old text\r\n");
    {
        const FileSizeLimit limit(3 * engine::callBytes);
        EXPECT_THROW(engine::writetextfile(target, e.memo.lines, cases[0].form), engine::FileError);
    }
    EXPECT_EQ(readAll(target), "the old text\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1) << "no temporary left";
}
