// A file is saved with the line ends it came with, whatever its encoding.
#include <gtest/gtest.h>

#include <string>

#include "filetesting.h"
#include "fixture.h"

using testing_support::Editor;
using testing_support::readAll;
using testing_support::TempDir;
using testing_support::writeAll;

namespace {

using namespace std::string_literals;

const std::string bom = "\xEF\xBB\xBF";

// A word of each kind the reading tells apart, and what stands before the file's text.
const struct Kind {
    const char* name;
    std::string word, lead;
} kinds[] = {
    {"ASCII", "ab", ""},
    {"TIS-620", "\xA1\xD4", ""},  // กิ: its first byte breaks UTF-8
    {"UTF-8", "\xE0\xB8\x81\xE0\xB8\xB4", ""},
    {"UTF-8 with a byte-order mark", "\xE0\xB8\x81\xE0\xB8\xB4", bom},
};

// W stands for the kind's word.
std::string filled(std::string_view shape, const std::string& word) {
    std::string out;
    for (const char c : shape) c == 'W' ? out += word : out += c;
    return out;
}

TEST(LineEnds, AnUnchangedFileIsSavedWithTheLineEndsItCameWith) {
    const struct {
        const char* what;
        std::string file, saved;
    } shapes[] = {
        {"LF", "W\nW\n", "W\nW\n"},
        {"CR LF", "W\r\nW\r\n", "W\r\nW\r\n"},
        {"CR", "W\rW\r", "W\r\nW\r\n"},
        {"mixed, LF first", "W\nW\r\nW\rW\n", "W\nW\nW\nW\n"},
        {"mixed, CR LF first", "W\r\n\nW\rW\n", "W\r\n\r\nW\r\nW\r\n"},
        {"LF without a final one", "W\n\nW", "W\n\nW"},
        {"CR LF without a final one", "W\r\nW", "W\r\nW"},
        {"a final empty line", "W\n\n", "W\n\n"},
        {"no line end at all", "W", "W\r\n"},
        {"an empty file", "", "\r\n"},
        {"a NUL after a line end", "W\nW\n\0W\r\n"s, "W\nW\n"},
        {"a NUL within a line", "W\nW\0\r\nW\r\n"s, "W\nW"},
        {"a NUL at the start", "\0W\n"s, "\r\n"},
    };
    TempDir dir;
    const std::string path = dir.file("t.txt");
    for (const Kind& kind : kinds)
        for (const auto& shape : shapes) {
            SCOPED_TRACE(std::string(kind.name) + ", " + shape.what);
            writeAll(path, kind.lead + filled(shape.file, kind.word));
            Editor e;
            e.memo.loadfile(path);
            EXPECT_FALSE(e.memo.modified());
            e.memo.savefile(path);
            EXPECT_EQ(readAll(path), kind.lead + filled(shape.saved, kind.word));
        }
}

// Typing, a switch of encoding and a new line keep the file's line ends; New starts with CR LF.
TEST(LineEnds, AnEditedTextKeepsThemAndANewTextHasCrLf) {
    TempDir dir;
    const std::string path = dir.file("t.txt");
    writeAll(path, "\xA1\nb");
    Editor e;
    e.memo.loadfile(path);
    e.memo.gotopos(1, 1);
    e.memo.typechar(0xA2);
    e.memo.lines.add("c");
    EXPECT_TRUE(e.memo.modified());
    e.memo.savefile(path);
    EXPECT_EQ(readAll(path), "\xA1\nb\xA2\nc");
    e.memo.setutf8(true);
    EXPECT_TRUE(e.memo.modified());
    e.memo.savefile(path);
    EXPECT_EQ(readAll(path), "\xE0\xB8\x81\nb\xE0\xB8\x82\nc");
    e.memo.newtext();
    e.memo.lines.setText("x\r\ny");
    e.memo.savefile(path);
    EXPECT_EQ(readAll(path), "x\r\ny\r\n");
}

// A UTF-8 file of some MiB is read in two parts at once, the second from the line after the
// middle: the line ends of both count, as they would in one part.
TEST(LineEnds, ALargeUtf8FileReadInTwoPartsKeepsThemToo) {
    const std::string thai = "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2";
    std::string lines, crlfLines;  // some MiB each
    for (int i = 0; i < 150000; ++i) {
        lines += thai + "\n";
        crlfLines += thai + "\r\n";
    }
    std::string longLine;
    while (longLine.size() < (3 << 20)) longLine += thai;
    const struct {
        const char* what;
        std::string file, saved;
    } cases[] = {
        {"LF, the last line without one", lines + lines + thai, lines + lines + thai},
        {"LF throughout", lines + lines, lines + lines},
        {"CR LF throughout", crlfLines + crlfLines, crlfLines + crlfLines},
        // The middle falls just before the one line end: the second part has none.
        {"a second part without a line end", longLine + "x\n" + longLine.substr(99), longLine + "x\n" + longLine.substr(99)},
        {"the first line end counts, in the first part", crlfLines + lines, crlfLines + crlfLines},
    };
    TempDir dir;
    const std::string path = dir.file("big.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path, c.file);
        Editor e;
        e.memo.loadfile(path);
        ASSERT_TRUE(e.memo.textformat().utf8());
        e.memo.savefile(path);
        const std::string saved = readAll(path);
        EXPECT_TRUE(saved == c.saved) << saved.size() << " bytes saved, " << c.saved.size() << " expected";
    }
}

}  // namespace
