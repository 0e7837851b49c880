/*
 * Sends drag and drop events to the editor's window and checks which data it takes and what
 * becomes of the text. The fixture wraps a QMimeData in a drag-enter and a drop event and sends
 * both to the window handle, so that Qt passes them on to the widgets as it does with real ones.
 * One test drops a local text file with and without unsaved typing; the other offers data that
 * must be refused and checks that the typed text stays.
 */
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include "qstringprinter.h"
#include "qt/surfacewidget.h"
#include "qt/windowview.h"
#include "recordingeditor.h"
#include "tempdir.h"

namespace {

const QString textQuestion = QStringLiteral("Textfile has changed. Save it?");

// dir is declared before shown, so it is built first and destroyed last: the editor never outlives
// the directory it works in.
struct FileDrop : ::testing::Test {
    TemporaryCurrentDir dir;
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    FakeDialogs& dialogs = shown.dialogs;

    // Drags the data over the text area and lets it go there, as the window system hands a drop
    // to the window; true when the drop was taken, as a copy.
    bool drop(QMimeData* data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
        // The events go to the whole window, so the point (30, 40) of the text area is mapped into
        // the editor's coordinates first.
        const QPointF at = editor.view()->surface()->mapTo(&editor, QPoint(30, 40));
        QDragEnterEvent enter(at.toPoint(), actions, data, Qt::LeftButton, {});
        QApplication::sendEvent(editor.windowHandle(), &enter);
        QDropEvent dropped(at, actions, data, Qt::LeftButton, {});
        QApplication::sendEvent(editor.windowHandle(), &dropped);
        // The events hold only a pointer to the data, so it is freed after both were delivered.
        // The caller gives up ownership and must not use the pointer again.
        delete data;
        QCoreApplication::processEvents();
        // The action counts as well: a drop accepted as a move gives false.
        return enter.isAccepted() && dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction;
    }
    static QMimeData* urls(const QList<QUrl>& list) {
        auto* data = new QMimeData;
        data->setUrls(list);
        return data;
    }
    QUrl fileUrl(const QString& name) const { return QUrl::fromLocalFile(dir.path(name)); }
    void typeText() {
        for (const char c : std::string("typed")) editor.memo.typechar(std::uint8_t(c));
    }
};

TEST_F(FileDrop, ADroppedFileOpensAfterTheSavePrompt) {
    writeBytes(dir.path("dropped.txt"), "\xA1\xD2\r\nline 2\r\n");
    struct Case {
        const char* what;
        bool modified;
        std::deque<int> answers;
        bool opens;
    };
    const Case cases[] = {
        {"unchanged text: no question", false, {}, true},
        {"changed text, no: opens", true, {Dialogs::No}, true},
        {"changed text, cancel: stays", true, {Dialogs::Cancel}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new text marked as saved, and the record is cleared last, so
        // that only the drop can add a question.
        editor.newfileselClick();
        editor.memo.marksaved();
        dialogs.asked.clear();
        if (c.modified) typeText();
        dialogs.answers = c.answers;
        // True for Cancel too: the file is accepted as data, and the answer only decides whether
        // it replaces the text.
        EXPECT_TRUE(drop(urls({fileUrl("dropped.txt")})));
        EXPECT_EQ(dialogs.asked, c.modified ? QStringList{textQuestion} : QStringList{});
        if (c.opens) {
            EXPECT_EQ(editor.memo.lines.count(), 2);
            EXPECT_EQ(editor.memo.lines[0], "\xA1\xD2");
            EXPECT_EQ(editor.windowTitle(), "dropped.txt-KANVELA");
            EXPECT_EQ(editor.textname, dir.path("dropped.txt"));
            EXPECT_FALSE(editor.memo.modified());
        } else {
            EXPECT_EQ(editor.memo.lines[0], "typed");
            EXPECT_EQ(editor.windowTitle(), "noname.txt-KANVELA");
        }
    }
}

TEST_F(FileDrop, OtherDropsAreRefused) {
    writeBytes(dir.path("a.txt"), "a\r\n");
    writeBytes(dir.path("b.txt"), "b\r\n");
    ASSERT_TRUE(QDir().mkdir(dir.path(QStringLiteral("folder"))));
    // With unsaved typing in place, a file taken by mistake would show up as a recorded save
    // prompt.
    typeText();
    struct Case {
        const char* what;
        // drop() deletes it, so a case can be run only once.
        QMimeData* data;
        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    };
    auto* text = new QMimeData;
    text->setText(QStringLiteral("dropped text"));
    const Case cases[] = {
        {"text", text},
        {"two files", urls({fileUrl("a.txt"), fileUrl("b.txt")})},
        {"a remote file", urls({QUrl(QStringLiteral("https://example.org/a.txt"))})},
        {"a directory", urls({fileUrl("folder")})},
        {"a file that may only be moved", urls({fileUrl("a.txt")}), Qt::MoveAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(drop(c.data, c.actions));
    }
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(editor.memo.lines[0], "typed");
    EXPECT_EQ(editor.windowTitle(), "noname.txt-KANVELA");
}

}  // namespace
