// Whether the text counts as modified, against what Save would write over the file on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/history.h"
#include "fixture.h"

using namespace platform;
using testing_support::Editor;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void type(Editor& e, const std::string& s) {
    for (char c : s) e.memo.typechar(std::uint8_t(c));
}

// A file of Thai, whose TIS-620 and UTF-8 forms differ in every character.
const std::string thaiFile = "\xA1\xA2\r\n";

struct Files {
    Files() : dir(std::filesystem::temp_directory_path() / ("kanvela-saved-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~Files() { std::filesystem::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

}  // namespace

// Each row starts from the Thai file just opened, then acts. The check: `modified` as given, and
// when it is clear, Save writes exactly the bytes on disk. When Save would write other bytes,
// `modified` must be set, whatever the path that led there.
TEST(SavedState, ModifiedIsSetWheneverSaveWouldWriteOtherBytes) {
    struct Case {
        const char* what;
        std::function<void(Editor&, const std::string& file)> act;
        bool modified;
        bool sameBytes;  // what Save writes is what the file holds
    };
    const auto save = [](Editor& e, const std::string& file) { e.memo.savefile(file); };
    const Case cases[] = {
        {"opened", [](Editor&, const std::string&) {}, false, true},
        {"typed", [](Editor& e, const std::string&) { type(e, "x"); }, true, false},
        {"typed, undone", [](Editor& e, const std::string&) { type(e, "x"); e.memo.undo(); }, false, true},
        {"typed, undone, redone",
         [](Editor& e, const std::string&) { type(e, "x"); e.memo.undo(); e.memo.redo(); }, true, false},
        {"typed, saved", [&](Editor& e, const std::string& f) { type(e, "x"); save(e, f); }, false, true},
        {"typed, saved, undone", [&](Editor& e, const std::string& f) { type(e, "x"); save(e, f); e.memo.undo(); },
         true, false},
        {"typed, saved, undone, redone",
         [&](Editor& e, const std::string& f) { type(e, "x"); save(e, f); e.memo.undo(); e.memo.redo(); }, false, true},
        {"typed, saved, undone, a new step over the saved one, undone",
         [&](Editor& e, const std::string& f) {
             type(e, "x");
             save(e, f);
             e.memo.undo();
             type(e, "y");
             e.memo.undo();
         },
         true, false},
        {"typed, saved, typed on, undone twice, redone once",
         [&](Editor& e, const std::string& f) {
             type(e, "x");
             save(e, f);
             std::uint16_t right = VK_RIGHT;
             e.memo.keydown(right, 0);  // a step of its own after the save
             type(e, "y");
             e.memo.undo();
             e.memo.undo();
             e.memo.redo();
         },
         false, true},
        {"Save as UTF-8", [](Editor& e, const std::string&) { e.memo.setutf8(true); }, true, false},
        {"Save as UTF-8, typed, undone",
         [](Editor& e, const std::string&) { e.memo.setutf8(true); type(e, "x"); e.memo.undo(); }, true, false},
        {"Save as UTF-8 and back", [](Editor& e, const std::string&) { e.memo.setutf8(true); e.memo.setutf8(false); },
         false, true},
        {"Save as UTF-8, saved, back to TIS-620",
         [&](Editor& e, const std::string& f) { e.memo.setutf8(true); save(e, f); e.memo.setutf8(false); }, true, false},
        {"Save as UTF-8, typed, undone, saved",
         [&](Editor& e, const std::string& f) { e.memo.setutf8(true); type(e, "x"); e.memo.undo(); save(e, f); },
         false, true},
        {"a line replaced outside the history",
         [](Editor& e, const std::string&) { e.memo.lines.setText("other"); }, true, false},
        {"a space typed at the line's end, trimmed away: stored, no undo step",
         [](Editor& e, const std::string&) {
             e.memo.gotopos(0, 2);
             type(e, " ");
         },
         true, true},
    };
    Files files;
    for (const Case& c : cases) {
        const std::string file = files.path("t.txt"), probe = files.path("probe.txt");
        std::ofstream(file, std::ios::binary) << thaiFile;
        Editor e;
        e.memo.loadfile(file);
        c.act(e, file);
        EXPECT_EQ(e.memo.modified(), c.modified) << c.what;
        const std::string onDisk = readAll(file);
        e.memo.savefile(probe);  // what Save would write
        EXPECT_EQ(readAll(probe) == onDisk, c.sameBytes) << c.what;
        EXPECT_FALSE(e.memo.modified()) << c.what << ": after a save";
    }
}

TEST(SavedState, AStoreThatChangesNoByteAddsNoUndoStep) {
    Editor e;
    e.memo.lines.setText("ab");
    e.memo.marksaved();
    e.memo.gotopos(0, 2);
    type(e, " ");
    EXPECT_EQ(e.text(), "ab\r\n");
    EXPECT_TRUE(e.memo.modified());
    EXPECT_FALSE(e.memo.canundo());
}

// A character typed after Redo begins a step of its own: Undo takes back only that character.
TEST(SavedState, TypingAfterRedoIsANewStep) {
    Editor e;
    type(e, "ab");
    e.memo.undo();
    e.memo.redo();
    type(e, "c");
    e.memo.undo();
    EXPECT_EQ(e.text(), "ab\r\n");
    e.memo.undo();
    EXPECT_EQ(e.text(), "\r\n");
}

// The history the editor keeps holds 64 MiB of edits: steps of 8 MiB all stay up to that, and the
// next one pushes out the oldest.
TEST(SavedState, TheHistoryHoldsSixtyFourMebibytes) {
    engine::History h;
    const auto step = [] {
        engine::UndoStep s;
        s.edits.emplace_back();
        s.edits.back().inserted.assign(std::size_t(8) << 20, 'x');
        return s;
    };
    for (int i = 0; i < 8; ++i) h.push(step());
    EXPECT_EQ(h.bytes(), std::size_t(64) << 20);
    int undoable = 0;
    for (; h.canUndo(); ++undoable) h.undo();
    EXPECT_EQ(undoable, 8);
    for (int i = 0; i < 8; ++i) h.redo();
    h.push(step());
    EXPECT_EQ(h.bytes(), std::size_t(64) << 20);
    for (undoable = 0; h.canUndo(); ++undoable) h.undo();
    EXPECT_EQ(undoable, 8);
}

// The question before a UTF-8 save names the line of the first byte without a character, also
// when it lies blocks after the first.
TEST(SavedState, TheByteWithoutACharacterIsFoundOnItsLine) {
    Editor e;
    std::string text;
    for (int i = 0; i < 3000; ++i) text += i == 2500 ? "a\x81z\r\n" : "a\r\n";
    e.memo.lines.setText(text);
    EXPECT_FALSE(e.memo.uncharactered()) << "a TIS-620 save writes every byte";
    e.memo.setutf8(true);
    const auto found = e.memo.uncharactered();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first, 2500);
    EXPECT_EQ(found->second, 0x81);
}

// Undo of a command that removed the selection shows the selection again, on the window.
TEST(SavedState, UndoShowsTheSelectionItGivesBack) {
    Editor e;
    e.show("one two three");
    e.select(0, 4, 0, 7);
    e.memo.deletesel();
    ASSERT_EQ(e.text(), "one  three\r\n");
    e.memo.undo();
    ASSERT_EQ(e.text(), "one two three\r\n");
    const int y = 20;  // below the glyphs, inside the row
    for (int col = 0; col < 10; ++col) {
        const bool selected = col >= 4 && col < 7;
        EXPECT_EQ(e.px(col * e.memo.cellw + 1, y) == e.memo.selcolor, selected) << "cell " << col;
    }
}
