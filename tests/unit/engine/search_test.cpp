/*
 * Checks that a search looks for the selected text from the selection's end onward, across later
 * lines but without wrapping, and makes the next occurrence the new selection. Each test sets the
 * text, selects a range and calls the search, so repeated calls step from match to match.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using testing_support::Editor;

TEST(Search, StepsThroughTheOccurrencesAndStopsAtTheEnd) {
    Editor e;
    e.memo.lines.setText("axaxa");
    e.select(0, 0, 0, 1);
    ASSERT_TRUE(e.memo.search());
    // The selected "a" ends at column 1, so the next one found spans 2 to 3, with the cursor at
    // its end; the following call goes on from there to 4.
    EXPECT_EQ((std::array{e.memo.selanchorcol, e.memo.selendcol, e.memo.curcol}), (std::array{2, 3, 3}));
    ASSERT_TRUE(e.memo.search());
    EXPECT_EQ(e.memo.selanchorcol, 4);
    EXPECT_FALSE(e.memo.search());
    // Running out of matches drops the selection but leaves the cursor after the last one, unlike
    // a selection over several lines, which is kept.
    EXPECT_FALSE(e.memo.hassel);
    EXPECT_EQ(e.memo.curcol, 5);
}

TEST(Search, WhatIsNotFound) {
    struct Case { const char* what; std::string text; int l1, c1, l2, c2; };
    const Case cases[] = {
        {"another case", "ab AB", 0, 0, 0, 2},
        {"earlier on the line: no wrap", "ab xy ab", 0, 6, 0, 8},
        {"on an earlier line", "xy\r\nab\r\nc", 1, 0, 1, 2},
    };
    for (const Case& c : cases) {
        Editor e;
        e.memo.lines.setText(c.text);
        e.select(c.l1, c.c1, c.l2, c.c2);
        EXPECT_FALSE(e.memo.search()) << c.what;
    }
}

TEST(Search, FindsOnALaterLineAndScrollsToIt) {
    Editor e;
    std::string text = "find me\r\n";
    for (int i = 0; i < 30; ++i) text += "filler\r\n";
    text += "xx find";
    e.memo.lines.setText(text);
    e.select(0, 0, 0, 4);
    ASSERT_TRUE(e.memo.search());
    EXPECT_EQ(e.memo.curline, 31);
    EXPECT_EQ(e.memo.selanchorcol, 3);
    EXPECT_EQ(e.memo.curcol, 7);
    EXPECT_EQ(e.memo.topline, 31 - 12 + 1);
    EXPECT_EQ(e.memo.seltext(), "find");
}

TEST(Search, AMarkedBaseMatchesItsBareSearchText) {
    Editor e;
    e.memo.lines.setText("\xA1 \xA1\xD4\xE8");
    e.select(0, 0, 0, 1);
    ASSERT_TRUE(e.memo.search());
    EXPECT_EQ(e.memo.selanchorcol, 2);
}

TEST(Search, ASelectionOverLinesSearchesNothing) {
    Editor e;
    e.memo.lines.setText("ab\r\ncd\r\nab");
    e.select(0, 0, 1, 1);
    EXPECT_FALSE(e.memo.search());
    EXPECT_TRUE(e.memo.hassel);  // left as it was
    EXPECT_EQ(e.memo.curline, 1);
    EXPECT_EQ(e.memo.curcol, 1);
}
