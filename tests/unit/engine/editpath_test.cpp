// The one way the text changes: transactions, the watchers told of them, and the checks debug
// builds make at each store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/linelist.h"

namespace {

struct Told {
    std::vector<std::string> edits;  // "offset:removed>inserted", or "whole"
    std::vector<bool> ends;          // the `bare` of each end
};

void watch(engine::LineList& l, Told& told) {
    l.watch({.edited = [&](const engine::TextEdit& e) {
                 told.edits.push_back(e.whole ? "whole" : std::to_string(e.offset) + ":" + e.removed + ">" + e.inserted);
             },
             .ended = [&](bool bare) { told.ends.push_back(bare); }});
}

}  // namespace

// Inside a transaction each edit is told as it is made and the end once, at the outermost end;
// every watcher hears the same in the order they came.
TEST(EditPath, ATransactionEndsOnceAfterEachOfItsEdits) {
    engine::LineList l;
    l.setText("ab\r\ncd");
    Told first, second;
    watch(l, first);
    watch(l, second);
    struct Case {
        const char* name;
        void (*stores)(engine::LineList&);
        std::vector<std::string> edits;
        std::vector<bool> ends;
    };
    const Case cases[] = {
        {"nothing stored", [](engine::LineList&) {}, {}, {}},
        {"edits", [](engine::LineList& l) {
             l.replaceInLine(0, 1, 0, "x");
             l.begin();
             l.insert(2, "ef");
             l.end();
             l.erase(0);
         }, {"1:>x", "9:>ef\r\n", "0:axb\r\n>"}, {false}},
        {"a store that changes nothing", [](engine::LineList& l) {
             l.set(0, "cd");
             l.replaceRange(0, 1, "C");
         }, {"0:c>C"}, {true}},
        {"an empty list cleared", [](engine::LineList& l) {
             engine::LineList empty;
             empty.swap(l);
             l.clear();
             empty.swap(l);
         }, {"whole", "whole"}, {false}},
    };
    for (const Case& c : cases) {
        first = second = {};
        l.begin();
        l.begin();
        c.stores(l);
        l.end();
        EXPECT_TRUE(first.ends.empty()) << c.name;
        l.end();
        EXPECT_EQ(first.edits, c.edits) << c.name;
        EXPECT_EQ(first.ends, c.ends) << c.name;
        EXPECT_EQ(second.edits, first.edits) << c.name;
        EXPECT_EQ(second.ends, first.ends) << c.name;
    }
    // Outside a transaction each store ends by itself.
    first = {};
    l.set(5, "past the end");
    l.replaceInLine(0, 0, 0, "y");
    EXPECT_EQ(first.ends, (std::vector<bool>{true, false}));
}

#ifndef NDEBUG
// A line that would hold a line end or a NUL stops the store that makes it, naming the check.
TEST(EditPathDeathTest, ALineEndOrANulInsideALineStopsTheStore) {
    for (const std::string& bad : {std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)}) {
        EXPECT_DEATH(
            {
                engine::LineList l;
                l.setText("x\r\ny");
                l.set(1, bad);
            },
            "linelist\\.cpp:[0-9]+: assertion failed");
        EXPECT_DEATH(
            {
                engine::LineList l;
                l.splice(0, 0, std::vector<std::string>(20, bad));
            },
            "assertion failed");
    }
    EXPECT_DEATH(
        {
            engine::LineList l;
            l.setText("x");
            l.replaceInLine(0, 1, 0, std::string("\0", 1));
        },
        "assertion failed: .*linesClean");
}
#endif
