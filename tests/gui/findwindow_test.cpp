// The Find and Replace window: opened by Ctrl+H, its fields typed as the text is, its buttons and
// keys acting on the editor's text.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "app/findfield.h"
#include "app/findwindow.h"
#include "app/virtualkeyboardbar.h"
#include "qstringprinter.h"
#include "qt/surfacewidget.h"
#include "qt/windowview.h"
#include "recordingeditor.h"

namespace {

struct FindAndReplace : ::testing::Test {
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;
    engine::tm& memo = editor.memo;

    // KO KAI with SARA I and MAI EK ("กิ่"), twice on the first line and once on the third.
    void SetUp() override {
        memo.lines.setText("x\xA1\xD4\xE8 \xA1\xD4\xE8\r\nno\r\n\xA1\xD4\xE8y\r\n");
        memo.gotopos(0, 0);
    }
    FindWindow& open() {
        QTest::keyClick(&editor, Qt::Key_H, Qt::ControlModifier);
        EXPECT_NE(editor.findwindow, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.findwindow));
        return *editor.findwindow;
    }
    static QWidget* keys(FindField* field) { return field->typingwidget(); }
    std::string selected() const {
        std::int64_t start, length;
        return memo.selrange(start, length) ? memo.lines.slice(start, length) : std::string();
    }
};

TEST_F(FindAndReplace, CtrlHOpensItWithTheSelectedTextOfOneLine) {
    memo.gotopos(0, 1);
    memo.selstart();
    memo.gotopos(0, 2);
    memo.selextend();
    FindWindow& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Find and Replace"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.parentWidget(), &editor);
    EXPECT_EQ(w.findfield->text(), "\xA1\xD4\xE8");
    EXPECT_EQ(QApplication::focusWidget(), keys(w.findfield));
    // Typing replaces the field's text, which was selected.
    QTest::keyClicks(keys(w.findfield), QStringLiteral("no"));
    EXPECT_EQ(w.findfield->text(), "no");
}

// The field types through the editor's keyboard mode and the typing rules, and edits with the
// keys of a line; Return and Escape belong to the window.
TEST_F(FindAndReplace, TheFieldsAreTypedAsTheText) {
    FindWindow& w = open();
    QWidget* field = keys(w.findfield);
    editor.keyboard->trigger();  // the Thai layout
    QTest::keyClicks(field, QStringLiteral("djb"));  // KO KAI, MAI EK, SARA I: put in order
    EXPECT_EQ(w.findfield->text(), "\xA1\xD4\xE8");
    editor.keyboard->trigger();
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, QStringLiteral("ab"));
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Right);  // no virtual space: nothing to type blanks into
    QTest::keyClicks(field, QStringLiteral("c"));
    EXPECT_EQ(w.findfield->text(), "b\xA1\xD4\xE8" "c");
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(w.findfield->text(), "");
    // Ctrl+V takes the clipboard's first line into the field, not into the text.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\u0E02z\nmore"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.findfield->text(), "\xA2z");
    EXPECT_EQ(memo.lines[0], "x\xA1\xD4\xE8 \xA1\xD4\xE8");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("q"));
    EXPECT_EQ(w.findfield->text(), "q");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.findfield->text(), "q") << "the texts last while the program runs";
}

TEST_F(FindAndReplace, ReturnFindsTheNextShiftReturnThePreviousAndTheStatusSaysWhen) {
    FindWindow& w = open();
    w.findfield->settext("\xA1\xD4\xE8");
    QWidget* field = keys(w.findfield);
    struct Step {
        Qt::KeyboardModifiers modifiers;
        int line, column;  // where the occurrence selected starts
        const char* status;
    };
    const Step steps[] = {
        {Qt::NoModifier, 0, 1, ""},
        {Qt::NoModifier, 0, 3, ""},
        {Qt::NoModifier, 2, 0, ""},
        {Qt::NoModifier, 0, 1, "Passed the end of the text; continued from the start"},
        {Qt::ShiftModifier, 2, 0, "Passed the start of the text; continued from the end"},
        {Qt::ShiftModifier, 0, 3, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.line << "," << s.column);
        QTest::keyClick(field, Qt::Key_Return, s.modifiers);
        EXPECT_EQ(selected(), "\xA1\xD4\xE8");
        EXPECT_EQ(std::pair(memo.selanchorline, memo.selanchorcol), std::pair(s.line, s.column));
        EXPECT_EQ(w.status->text(), QString::fromLatin1(s.status));
    }
    w.findfield->settext("zz");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(w.status->text(), QStringLiteral("Not found"));
}

TEST_F(FindAndReplace, ReplaceAllIsOneStepAndReplaceGoesOneByOne) {
    FindWindow& w = open();
    w.findfield->settext("\xA1\xD4\xE8");
    w.replacefield->settext("\xA2");
    w.replaceall->click();
    EXPECT_EQ(w.status->text(), QStringLiteral("3 replaced"));
    EXPECT_EQ(memo.lines.text(), "x\xA2 \xA2\r\nno\r\n\xA2y\r\n");
    EXPECT_TRUE(memo.modified());
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.lines.text(), "x\xA1\xD4\xE8 \xA1\xD4\xE8\r\nno\r\n\xA1\xD4\xE8y\r\n");

    w.findnext->click();  // selects the first, which Replace then replaces, finding the second
    w.replace->click();
    EXPECT_EQ(memo.lines[0], "x\xA2 \xA1\xD4\xE8");
    EXPECT_EQ(selected(), "\xA1\xD4\xE8");
    EXPECT_EQ(std::pair(memo.selanchorline, memo.selanchorcol), std::pair(0, 3));
}

// The virtual keyboard types into the field that had the focus when this window was active
// last, and into the text once the editor was.
TEST_F(FindAndReplace, TheVirtualKeyboardTypesIntoTheFieldOfTheWindowActiveLast) {
    FindWindow& w = open();
    keys(w.replacefield)->setFocus();
    QApplication::setActiveWindow(&w);
    ASSERT_EQ(QApplication::focusWidget(), keys(w.replacefield));
    PictureButton* kokai = shown.keyboard.padButtons.at(0);
    ASSERT_EQ(kokai->imageIndex(), 1);
    kokai->click();
    EXPECT_EQ(w.replacefield->text(), "\xA1");
    EXPECT_EQ(w.findfield->text(), "");
    QApplication::setActiveWindow(&editor);  // as a click in the text makes it
    ASSERT_EQ(QApplication::focusWidget(), editor.view()->surface());
    kokai->click();
    EXPECT_EQ(w.replacefield->text(), "\xA1");
    EXPECT_EQ(memo.lines[0], "\xA1x\xA1\xD4\xE8 \xA1\xD4\xE8");
}

}  // namespace
