#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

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
    static void send(const QString& preedit, const QString& commit) {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QApplication::sendEvent(focus(), &event);
    }
    static QVariant ask(Qt::InputMethodQuery query) {
        QInputMethodQueryEvent event(query);
        QApplication::sendEvent(focus(), &event);
        return event.value(query);
    }
    QRect cellAt(int column) const {
        const engine::tm& m = editor.memo;
        return {editor.view()->surface()->mapTo(&editor, QPoint(column * m.cellw, 0)), QSize(m.cellw, m.lineh)};
    }
    QImage screen() const { return editor.view()->surface()->grab().toImage(); }
};

TEST_F(InputMethod, TheWindowTakesInputAndShowsWhereTheCursorIs) {
    ASSERT_EQ(focus(), &editor);
    EXPECT_TRUE(editor.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(ask(Qt::ImEnabled).toBool());
    EXPECT_EQ(ask(Qt::ImCursorRectangle).toRect(), cellAt(0));
    send({}, QString::fromUtf8("\u0E01\u0E34\u0E48x"));
    EXPECT_EQ(ask(Qt::ImCursorRectangle).toRect(), cellAt(2));
}

TEST_F(InputMethod, CommittedTextIsTypedThroughTheKeyboardModes) {
    struct Case {
        const char* what;
        bool thaikbd;
        QString commit;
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
        editor.forget();
        send({}, c.commit);
        EXPECT_EQ(std::string(editor.keyPresses.begin(), editor.keyPresses.end()), c.presses);
        EXPECT_EQ(editor.memo.lines[0], c.line);
    }
    // In Thai on A..Z a letter offers its choices as its key does.
    editor.memo.newtext();
    editor.ThaonAbisZ->trigger();
    send({}, QStringLiteral("k"));
    EXPECT_EQ(editor.memo.azletter, 'K');
    EXPECT_EQ(editor.memo.lines[0], "");
}

TEST_F(InputMethod, TextBeingComposedIsNotShown) {
    const QImage before = screen();
    send(QString::fromUtf8("\u0E01\u0E32"), {});
    EXPECT_TRUE(editor.keyPresses.empty());
    EXPECT_EQ(editor.memo.lines[0], "");
    EXPECT_EQ(screen(), before);
    send({}, QString::fromUtf8("\u0E01\u0E32"));
    EXPECT_EQ(editor.memo.lines[0], "\xA1\xD2");
    EXPECT_NE(screen(), before);
}

}  // namespace
