// What a screen reader is given of the text: the interface it reads, and the events it is sent.
#include <QAccessible>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qt/surfacewidget.h"
#include "qt/windowview.h"
#include "recordingeditor.h"

namespace {

// The events sent while a test runs, as "kind position text".
std::vector<std::string> told;

void record(QAccessibleEvent* event) {
    std::string s;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        s = "insert " + std::to_string(e->changePosition()) + " " + e->textInserted().toStdString();
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        s = "remove " + std::to_string(e->changePosition()) + " " + e->textRemoved().toStdString();
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        s = "update " + std::to_string(e->changePosition()) + " " + e->textRemoved().toStdString() + ">" +
            e->textInserted().toStdString();
        break;
    }
    case QAccessible::TextCaretMoved:
        s = "caret " + std::to_string(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        break;
    case QAccessible::TextSelectionChanged: {
        const auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
        s = "selection " + std::to_string(e->selectionStart()) + " " + std::to_string(e->selectionEnd());
        break;
    }
    case QAccessible::DescriptionChanged: s = "description"; break;
    case QAccessible::NameChanged: s = "name"; break;
    default: return;
    }
    // Only the text surface's.
    if (event->object() == fkanvela->view()->surface()) told.push_back(s);
}

struct TextAccessibility : ::testing::Test {
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;
    engine::tm& memo = editor.memo;
    QWidget* surface = editor.view()->surface();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(surface);
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;

    void SetUp() override {
        ASSERT_NE(text, nullptr);
        // Offscreen no screen reader can listen: the test is the one listening.
        AccessibleFeed::listening = [] { return true; };
        AccessibleFeed::send = record;
        told.clear();
    }
    void TearDown() override {
        AccessibleFeed::listening = &QAccessible::isActive;
        AccessibleFeed::send = &QAccessible::updateAccessibility;
    }
    // "กิ่ง ab", an empty line and "x", the cursor at the start.
    void setText() {
        memo.newtext();
        memo.lines.setText("\xA1\xD4\xE8\xA7 ab\r\n\r\nx");
        memo.gotopos(0, 0);
        editor.view()->refresh();
    }
    QString unicode(const char* utf8) const { return QString::fromUtf8(utf8); }
};

TEST_F(TextAccessibility, TheSurfaceIsAFocusedEditableTextNamedAfterTheFile) {
    EXPECT_EQ(QApplication::focusWidget(), surface);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("noname.txt"));
    const QAccessible::State state = iface->state();
    EXPECT_TRUE(state.focused);
    EXPECT_TRUE(state.editable);
    EXPECT_TRUE(state.multiLine);
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("English layout"));
    editor.keyboard->trigger();
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("Thai layout"));
    editor.ThaonAbisZ->trigger();
    QTest::keyClick(surface, Qt::Key_K);
    EXPECT_EQ(iface->text(QAccessible::Description), unicode("Thai on A..Z, K offers \u0E04 \u0E02 \u0E06 \u0E03 \u0E05"));
}

TEST_F(TextAccessibility, ItReadsTheTextAsCharactersCellsWordsAndLines) {
    setText();
    EXPECT_EQ(text->characterCount(), 11);
    EXPECT_EQ(text->text(0, 11), unicode("\u0E01\u0E34\u0E48\u0E07 ab\n\nx\n"));
    struct Case {
        int offset;
        QAccessible::TextBoundaryType type;
        const char* at;
        int start, end;
    };
    const Case cases[] = {
        {1, QAccessible::CharBoundary, "\u0E01\u0E34\u0E48", 0, 3},
        {1, QAccessible::WordBoundary, "\u0E01\u0E34\u0E48\u0E07", 0, 4},
        {5, QAccessible::LineBoundary, "\u0E01\u0E34\u0E48\u0E07 ab\n", 0, 8},
        {9, QAccessible::LineBoundary, "x\n", 9, 11},
        {3, QAccessible::NoBoundary, "\u0E01\u0E34\u0E48\u0E07 ab\n\nx\n", 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        int start = -1, end = -1;
        EXPECT_EQ(text->textAtOffset(c.offset, c.type, &start, &end), unicode(c.at));
        EXPECT_EQ(std::pair(start, end), std::pair(c.start, c.end));
    }
    int start = -1, end = -1;
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::CharBoundary, &start, &end), unicode("\u0E07"));
    EXPECT_EQ(text->textBeforeOffset(9, QAccessible::LineBoundary, &start, &end), QStringLiteral("\n"));
    text->attributes(5, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 8)) << "a run of its own per line";
}

TEST_F(TextAccessibility, TheCursorAndTheSelectionAreReadAndSetAsCharacters) {
    setText();
    memo.gotopos(0, 1);  // the cell after KO KAI's, which holds three bytes
    EXPECT_EQ(text->cursorPosition(), 3);
    memo.gotopos(0, 20);  // virtual space: at the line's end
    EXPECT_EQ(text->cursorPosition(), 7);
    text->setSelection(0, 4, 9);
    int start = -1, end = -1;
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(4, 9));
    std::int64_t from, length;
    ASSERT_TRUE(memo.selrange(from, length));
    EXPECT_EQ(memo.lines.slice(from, length), " ab\r\n\r\n");
    text->setCursorPosition(1);  // on a mark: the cell it is on
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(std::pair(memo.curline, memo.curcol), std::pair(0, 0));
}

TEST_F(TextAccessibility, CharacterRectanglesAreCellsOnTheScreen) {
    setText();
    const QRect cell = text->characterRect(3);  // NGO NGU, the second cell
    EXPECT_EQ(cell, QRect(surface->mapToGlobal(QPoint(memo.cellw, 0)), QSize(memo.cellw, memo.lineh)));
    EXPECT_EQ(text->characterRect(2), text->characterRect(0)) << "a mark is on its base's cell";
    EXPECT_EQ(text->offsetAtPoint(cell.center()), 3);
    EXPECT_EQ(text->offsetAtPoint(surface->mapToGlobal(QPoint(memo.cellw * 30, 1))), 7) << "past the end: its line feed";
    EXPECT_EQ(text->offsetAtPoint(surface->mapToGlobal(QPoint(1, memo.lineh * 5))), -1) << "below the text";
}

TEST_F(TextAccessibility, EditsMovesAndModesAreTold) {
    setText();
    told.clear();
    QTest::keyClicks(surface, QStringLiteral("z"));
    QTest::keyClick(surface, Qt::Key_End);
    QTest::keyClick(surface, Qt::Key_Backspace);
    QTest::keyClick(surface, Qt::Key_Right);  // into virtual space: the offset stays at the end
    QTest::keyClick(surface, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(surface, Qt::Key_F2);
    // KO KAI and SARA I in the Thai layout, before the selection: the mark stays in the cell but
    // the caret moves past it.
    QTest::keyClicks(surface, QStringLiteral("db"));
    const std::vector<std::string> expected = {
        "insert 0 z",  "caret 1", "caret 8", "remove 7 b",    "caret 7",       "caret 7",
        "caret 0",     "selection 0 7",      "description",   "insert 0 \xE0\xB8\x81", "caret 1",
        "selection 1 1", "insert 1 \xE0\xB8\xB4", "caret 2",
    };
    EXPECT_EQ(told, expected);
    EXPECT_EQ(memo.lines[0], "\xA1\xD4z\xA1\xD4\xE8\xA7 a");
    // A whole text replaced: the old one's length in blanks, as its bytes are gone, and the new one.
    const int before = text->characterCount();
    told.clear();
    memo.lines.setText("ab\r\nc");
    EXPECT_EQ(told, (std::vector<std::string>{"remove 0 " + std::string(std::size_t(before), ' '), "insert 0 ab\nc\n"}));
}

// While no screen reader listens nothing is built or sent.
TEST_F(TextAccessibility, NothingIsToldWhileNoneListens) {
    setText();
    AccessibleFeed::listening = [] { return false; };
    told.clear();
    QTest::keyClicks(surface, QStringLiteral("abc"));
    QTest::keyClick(surface, Qt::Key_Left);
    EXPECT_TRUE(told.empty());
}

}  // namespace
