#include <gtest/gtest.h>

#include "recordingeditor.h"

// F3 runs the search through the menu; a miss says so in a plain box.
TEST(SearchCommand, F3FindsTheNextOccurrenceOrSaysItIsNotThere) {
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    editor.memo.lines.setText("ab ab");
    editor.memo.selstart();
    editor.memo.gotopos(0, 2);
    editor.memo.selextend();
    QTest::keyClick(&editor, Qt::Key_F3);
    EXPECT_EQ(editor.memo.selanchorcol, 3);
    EXPECT_TRUE(shown.dialogs.messages.isEmpty());
    QTest::keyClick(&editor, Qt::Key_F3);
    EXPECT_EQ(shown.dialogs.messages, QStringList{"Selected text not found"});
    EXPECT_FALSE(editor.memo.hassel);
    QTest::keyClick(&editor, Qt::Key_F3);  // nothing selected now
    EXPECT_EQ(shown.dialogs.messages.size(), 2);
}
