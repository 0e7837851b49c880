/*
 * Plays the part of an input method towards the editor: sends composed and committed text to the
 * focused object and asks it the queries an input method asks. Committed characters become single
 * bytes, pass through the window's character handler and reach the memo, where the keyboard mode
 * and the rules for Thai marks decide what the line holds. The tests compare the recorded bytes,
 * the line, the cursor rectangle and the screen. Since events go wherever the focus is, the text
 * surface must have it.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "qt/surfacewidget.h"
#include "qt/windowview.h"
#include "recordingeditor.h"

namespace {

struct InputMethod : ::testing::Test {
    ShownEditor shown;
    RecordingEditor& editor = shown.editor;

    // An input method's events go to the object with the focus.
    static QObject* focus() { return QGuiApplication::focusObject(); }
    // Qt counts replaceFrom from the cursor, so -1 with length 1 replaces the character just
    // before it. With the defaults nothing is replaced.
    static void send(const QString& preedit, const QString& commit, int replaceFrom = 0, int replaceLength = 0) {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit, replaceFrom, replaceLength);
        // sendEvent delivers before it returns, so the event can live on the stack and callers can
        // check the memo at once.
        QApplication::sendEvent(focus(), &event);
    }
    static QVariant ask(Qt::InputMethodQuery query) {
        QInputMethodQueryEvent event(query);
        QApplication::sendEvent(focus(), &event);
        return event.value(query);
    }
    // In the coordinates of the text surface, which has the focus.
    QRect cellAt(int column) const {
        // Gives the cell in the top row with no scrolling. A caller with a scrolled view or
        // another line has to shift it.
        const engine::tm& m = editor.memo;
        return {QPoint(column * m.cellw, 0), QSize(m.cellw, m.lineh)};
    }
    QImage screen() const { return editor.view()->surface()->grab().toImage(); }
};

TEST_F(InputMethod, TheTextSurfaceTakesInputAndShowsWhereTheCursorIs) {
    // Fatal on failure, because the queries and commits below would otherwise go to another
    // object.
    ASSERT_EQ(focus(), editor.view()->surface());
    EXPECT_TRUE(editor.view()->surface()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(ask(Qt::ImEnabled).toBool());
    EXPECT_EQ(ask(Qt::ImCursorRectangle).toRect(), cellAt(0));
    // Four characters but two columns: the vowel and tone mark share the cell of their consonant,
    // and x takes the next one.
    send({}, QString::fromUtf8("\u0E01\u0E34\u0E48x"));
    EXPECT_EQ(ask(Qt::ImCursorRectangle).toRect(), cellAt(2));
}

TEST_F(InputMethod, CommittedTextIsTypedThroughTheKeyboardModes) {
    struct Case {
        const char* what;
        bool thaikbd;
        QString commit;
        // Bytes are TIS-620, where U+0E01 is 0xA1 and U+0E48 is 0xE8. They are recorded as they
        // arrive, so they can differ from the line: a tone mark sent before its vowel is stored
        // after it, and d in the Thai layout arrives as d but is stored as 0xA1.
        std::string presses;  // what reaches the window's character handler
        std::string line;
    };
    const Case cases[] = {
        {"Thai", false, QString::fromUtf8("\u0E01\u0E34\u0E48 \u0E02"), "\xA1\xD4\xE8 \xA2", "\xA1\xD4\xE8 \xA2"},
        {"the tone mark after the vowel", false, QString::fromUtf8("\u0E01\u0E48\u0E34"), "\xA1\xE8\xD4",
         "\xA1\xD4\xE8"},
        {"a tone mark after a Latin letter is refused", false, QString::fromUtf8("a\u0E48"), "a\xE8", "a"},
        {"characters TIS-620 lacks are dropped", false, QString::fromUtf8("x\u00E9\u4E00y"), "xy", "xy"},
        {"Latin letters in the Thai layout", true, QStringLiteral("d"), "d", "\xA1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.memo.newtext();
        editor.thaikbd = c.thaikbd;
        // The record of presses runs on between cases unless it is emptied.
        editor.forget();
        send({}, c.commit);
        EXPECT_EQ(std::string(editor.keyPresses.begin(), editor.keyPresses.end()), c.presses);
        EXPECT_EQ(editor.memo.lines[0], c.line);
    }
    // In Thai on A..Z a letter offers its choices as its key does.
    editor.memo.newtext();
    editor.ThaonAbisZ->trigger();
    // The letter waits as a pending choice, in upper case, and the line stays empty until
    // something is chosen.
    send({}, QStringLiteral("k"));
    EXPECT_EQ(editor.memo.azletter, 'K');
    EXPECT_EQ(editor.memo.lines[0], "");
}

TEST_F(InputMethod, TextBeingComposedIsNotShown) {
    const QImage before = screen();
    // A preedit without a commit string must reach neither the character handler nor the screen.
    // The same text committed below does both.
    send(QString::fromUtf8("\u0E01\u0E32"), {});
    EXPECT_TRUE(editor.keyPresses.empty());
    EXPECT_EQ(editor.memo.lines[0], "");
    EXPECT_EQ(screen(), before);
    send({}, QString::fromUtf8("\u0E01\u0E32"));
    EXPECT_EQ(editor.memo.lines[0], "\xA1\xD2");
    EXPECT_NE(screen(), before);
}

TEST_F(InputMethod, ItIsToldTheTextAroundTheCursor) {
    struct Case {
        const char* what;
        std::string line;
        // An anchorcol of -1 stands for column 0 of the line above.
        int anchorcol, col;  // a selection from anchorcol when they differ
        QString text;
        // cursor and anchor index characters of the reported text, while cell is a screen column.
        // After a letter with two marks they are 3 and 1; in virtual space at column 5 of "ab"
        // they are 2 and 5.
        int cursor, anchor, cell;
    };
    const QString marked = QString::fromUtf8("\u0E01\u0E34\u0E48\u0E02");
    // The line has 956 characters and the cursor is at 300 + 256 = 556. The reported text is the
    // 256 characters on either side, so the cursor's index in it is 256.
    const QString longline = QString(256, QLatin1Char('a')) + QString(256, QLatin1Char('b'));
    const Case cases[] = {
        {"after a letter with marks", "\xA1\xD4\xE8\xA2", 1, 1, marked, 3, 3, 1},
        {"in virtual space", "ab", 5, 5, QStringLiteral("ab"), 2, 2, 5},
        {"a selection", "abcd", 3, 1, QStringLiteral("abcd"), 1, 3, 1},
        {"a selection from the line above", "abcd", -1, 2, QStringLiteral("abcd"), 2, 0, 2},
        {"a window of a long line", std::string(300, 'x') + std::string(256, 'a') + std::string(400, 'b'), 556, 556,
         longline, 256, 256, 556},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::tm& m = editor.memo;
        m.newtext();
        m.lines.setText("above\r\n" + c.line + "\r\n");
        m.gotopos(c.anchorcol < 0 ? 0 : 1, std::max(c.anchorcol, 0));
        // The anchor must be fixed before the cursor moves to its final column, and the selection
        // extended after.
        if (c.anchorcol != c.col) m.selstart();
        m.gotopos(1, c.col);
        if (c.anchorcol != c.col) m.selextend();
        editor.view()->refresh();
        const QString text = ask(Qt::ImSurroundingText).toString();
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(ask(Qt::ImCursorPosition).toInt(), c.cursor);
        // When the selection starts on the line above, the anchor is reported as 0, the start of
        // the reported text.
        EXPECT_EQ(ask(Qt::ImAnchorPosition).toInt(), c.anchor);
        EXPECT_EQ(ask(Qt::ImCurrentSelection).toString(),
                  text.mid(std::min(c.cursor, c.anchor), std::abs(c.cursor - c.anchor)));
        EXPECT_EQ(ask(Qt::ImTextBeforeCursor).toString() + ask(Qt::ImTextAfterCursor).toString(), text);
        EXPECT_EQ(ask(Qt::ImTextBeforeCursor).toString().size(), c.cursor);
        const QRect cell = cellAt(c.cell - m.leftcol);
        EXPECT_EQ(ask(Qt::ImCursorRectangle).toRect(), cell.translated(0, m.lineh * (1 - m.topline)));
    }
}

// An engine's correction of the characters before the cursor: the line as the engine meant it,
// undone in one step to the line as it was.
TEST_F(InputMethod, AReplacementOfCharactersBeforeTheCursorIsOneStep) {
    struct Case {
        const char* what;
        QString typed, commit;
        int from, length;
        std::string line;
    };
    const Case cases[] = {
        {"a letter", QStringLiteral("ab"), QStringLiteral("c"), -1, 1, "ac"},
        {"a tone mark by a vowel and the mark",
         QString::fromUtf8("\u0E01\u0E48"), QString::fromUtf8("\u0E34\u0E48"), -1, 1, "\xA1\xD4\xE8"},
        {"a letter and its marks", QString::fromUtf8("x\u0E01\u0E34\u0E48"), QString::fromUtf8("\u0E02"), -3, 3,
         "x\xA2"},
        {"a refused mark is refused after the removal", QStringLiteral("ab"), QString::fromUtf8("\u0E48"), -1, 1, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.memo.newtext();
        send({}, c.typed);
        // A copy, because the replacement changes the line it is compared with after the undo.
        const std::string typed(editor.memo.lines[0]);
        const int typedcol = editor.memo.curcol;
        send({}, c.commit, c.from, c.length);
        EXPECT_EQ(editor.memo.lines[0], c.line);
        // One undo must bring back the removed characters and take out the new ones together,
        // including when the new mark was refused and just the removal took place.
        editor.memo.undo();
        EXPECT_EQ(editor.memo.lines[0], typed);
        EXPECT_EQ(editor.memo.curcol, typedcol);
        editor.memo.undo();
        EXPECT_EQ(editor.memo.lines[0], "") << "the typing before it is a step of its own";
    }
}

}  // namespace
