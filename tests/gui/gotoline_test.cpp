/*
 * Drives the go-to-line command through a shown editor whose dialogs are faked, then the dialog
 * widget by itself. The editor tests queue an answer in the fake, start the command by key or
 * action, and compare the recorded request and the memo's cursor, selection and scrolling with
 * what is expected. Requests hold a 1-based line and the line count, while the memo counts lines
 * from 0. The dialog tests type into its field and read the text, the OK button and the result.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/gotolinedialog.h"
#include "qstringprinter.h"
#include "qt/windowview.h"
#include "recordingeditor.h"

namespace {

struct GoToLine : ::testing::Test {
    // Declared first because the references below bind to its members and fields are initialised
    // in declaration order.
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;
    engine::tm& memo = editor.memo;
    FakeDialogs& dialogs = shown.dialogs;
    std::string text;

    // 100 lines, the cursor on line 6 (1-based) in the middle of a selection.
    GoToLine() {
        for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\r\n";
        memo.lines.setText(text);
        memo.gotopos(5, 2);
        memo.selstart();
        memo.gotopos(5, 4);
        memo.selextend();
    }
    std::pair<int, int> cursor() const { return {memo.curline, memo.curcol}; }
};

TEST_F(GoToLine, CtrlGAsksFromTheCurrentLineAndGoesToTheStartOfTheClampedLine) {
    struct Case {
        long long typed;
        int line;  // 0-based
    };
    // Past the view in either direction, and outside the range at both ends.
    const Case cases[] = {{80, 79}, {2, 1}, {100, 99}, {101, 99}, {9999999999, 99}, {0, 0}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Taken before the key, since the command moves the cursor. The cases run on from one
        // another: the first request is (6, 100), and after going to 80 the second is (80, 100).
        const int current = memo.curline + 1;
        dialogs.lineNumbers = {c.typed};
        QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(dialogs.lineRequests.back(), std::pair(current, 100));
        EXPECT_EQ(cursor(), std::pair(c.line, 0));
        EXPECT_FALSE(memo.hassel);
        // Scrolled just into view, the scroll bar following.
        EXPECT_GE(memo.curline, memo.topline);
        EXPECT_LT(memo.curline, memo.topline + memo.pagelines);
        // The scroll bar counts pixels, not lines, hence the line height.
        EXPECT_EQ(editor.view()->vertScrollBar()->value(), memo.topline * memo.lineh);
    }
    EXPECT_EQ(dialogs.lineRequests.size(), std::size(cases));
    EXPECT_EQ(memo.lines.text(), text);
    EXPECT_TRUE(editor.keyPresses.empty());  // the key went to the menu, not into the text
}

TEST_F(GoToLine, CancelLeavesCursorSelectionAndViewAsTheyWere) {
    const int topline = memo.topline;
    // No answer is queued here, which stands for the user cancelling.
    editor.Gotolinesel->trigger();
    ASSERT_EQ(dialogs.lineRequests.size(), 1u);
    EXPECT_EQ(cursor(), std::pair(5, 4));
    EXPECT_TRUE(memo.hassel);
    EXPECT_EQ(std::pair(memo.selanchorcol, memo.selendcol), std::pair(2, 4));
    EXPECT_EQ(memo.topline, topline);
}

TEST_F(GoToLine, FromPastTheEndOfTheTextTheFieldOffersTheLastLine) {
    memo.gotopos(104, 0);  // the virtual lines below the text
    dialogs.lineNumbers = {std::nullopt};
    editor.Gotolinesel->trigger();
    EXPECT_EQ(dialogs.lineRequests.back(), std::pair(100, 100));
}

struct Dialog : ::testing::Test {
    GoToLineDialog dialog{12, 5000};
    QPushButton* ok = dialog.buttons->button(QDialogButtonBox::Ok);

    Dialog() {
        dialog.show();
        dialog.activateWindow();
        // Thrown because a fatal gtest assertion returns from its function and cannot be used in a
        // constructor. gtest reports the exception as a failure of the test.
        if (!QTest::qWaitForWindowExposed(&dialog)) throw std::runtime_error("dialog not exposed");
    }
};

TEST_F(Dialog, ShowsTheCurrentLineSelectedAndTheRangeInTheDialogFont) {
    EXPECT_EQ(dialog.windowTitle(), "Go to Line");
    EXPECT_TRUE(dialog.range->text().contains(QString::fromUtf8("1 \u2013 5000")));
    EXPECT_EQ(dialog.range->buddy(), dialog.field);
    EXPECT_EQ(dialog.field->text(), "12");
    EXPECT_EQ(dialog.field->selectedText(), "12");
    EXPECT_EQ(QApplication::focusWidget(), dialog.field);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_NE(dialog.buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(dialog.font().pixelSize(), 11);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    // Its size follows from the font: the range's label and a line number fit, and it is small.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_GE(dialog.range->width(), dialog.range->sizeHint().width());
    EXPECT_LT(dialog.width(), 400);
}

TEST_F(Dialog, FieldTakesDigitsOnlyAndOkNeedsOne) {
    // The first digit replaces the selected 12, and the letter, minus, space and dot are refused,
    // which leaves 42 and not 1242.
    QTest::keyClicks(dialog.field, "4x-2 .");
    // A Thai digit, as a Thai layout types it.
    QTest::sendKeyEvent(QTest::Click, dialog.field, Qt::Key_unknown, QString::fromUtf8("\u0E51"), Qt::NoModifier);
    EXPECT_EQ(dialog.field->text(), "42");
    EXPECT_EQ(dialog.number(), 42);
    EXPECT_TRUE(ok->isEnabled());

    dialog.field->clear();
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(dialog.field, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());  // nothing to go to

    // Of fourteen nines the field keeps ten, a number beyond 32 bits that number() must still
    // return exactly.
    QTest::keyClicks(dialog.field, "99999999999999");
    EXPECT_EQ(dialog.field->text(), "9999999999");
    QTest::keyClick(dialog.field, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.number(), 9999999999);
}

TEST_F(Dialog, EscapeCancels) {
    QTest::keyClicks(dialog.field, "7");
    QTest::keyClick(dialog.field, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
