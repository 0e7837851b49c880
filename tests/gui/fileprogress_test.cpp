/*
 * Checks the progress box that stands while a big file is loaded or saved. A BoxWatch is created
 * before the command starts; its timer fires while the command lets events through, notes the
 * state of the modal box once and may act on it. The command returns when the work is over, and
 * the test then compares the notes, the text and the file. The fixture sets the shared
 * FileProgress::delay to zero for this and puts the old value back at the end.
 */
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app/fileprogress.h"
#include "qstringprinter.h"
#include "recordingeditor.h"
#include "tempdir.h"

namespace {

using namespace std::chrono_literals;

// What the user had of the progress box while a command ran; `act` is done to the box when it
// is first seen, and `shownAfter` tells whether the box still stood after it.
class BoxWatch {
public:
    explicit BoxWatch(std::function<void(QProgressDialog&)> act = {}) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        // A timer of zero milliseconds fires on each pass of the event loop, so look() keeps
        // polling until the box is there. The timer is a member, so its connection, which holds
        // `this`, ends with the watch.
        timer_.start(0);
    }

    bool seen = false, modal = false, busy = false, cancelButton = false, shownAfter = false;
    QString label;

private:
    void look() {
        if (seen) return;
        auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Set before act_ runs: simulated clicks and keys can process events and fire the timer
        // again, and the return at the top then prevents a second look.
        seen = true;
        modal = box->windowModality() == Qt::ApplicationModal;
        // overrideCursor() is null when no override is set, so it is tested before its shape is
        // read.
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        label = box->labelText();
        const QPushButton* cancel = box->findChild<QPushButton*>();
        // A box without a button gives a null pointer here, which counts as no Cancel button.
        cancelButton = cancel && cancel->isVisible();
        if (act_) act_(*box);
        shownAfter = box->isVisible();
    }

    std::function<void(QProgressDialog&)> act_;
    QTimer timer_;
};

void clickCancel(QProgressDialog& box) {
    QPushButton* button = box.findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}
void pressEscape(QProgressDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); }
void closeBox(QProgressDialog& box) { box.close(); }

struct FileProgressShown : ::testing::Test {
    TemporaryCurrentDir dir;
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    FakeDialogs& dialogs = shown.dialogs;
    QString big = dir.path("big.txt");
    std::string bigText;
    // Filled before the constructor's body sets the delay to zero, so it holds the value that the
    // destructor puts back.
    std::chrono::milliseconds delay = FileProgress::delay;

    // A TIS-620 file of many pieces, read straight into lines, and no delay before it shows.
    FileProgressShown() {
        // A line has 12 bytes for i = 0 and 17 for i = 199999, which makes about 3.3 million bytes
        // in all.
        for (int i = 0; i < 200000; ++i) bigText += "\xA1\xD4\xE8 line " + std::to_string(i) + "\r\n";
        writeBytes(big, bigText);
        FileProgress::delay = 0ms;
    }
    ~FileProgressShown() override { FileProgress::delay = delay; }

    void open(const QString& path) {
        // The path is queued first because the command asks for it while it runs.
        dialogs.files.push_back(path);
        editor.OpenfileselClick();
    }
    void expectNoBoxLeft() {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // A box that was merely hidden would still be found among the editor's children, so this
        // asks for it to be gone.
        EXPECT_TRUE(editor.findChildren<QProgressDialog*>().isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer is taken back";
    }
};

TEST_F(FileProgressShown, ALoadShowsItsProgressModalWithTheBusyPointer) {
    BoxWatch watch;
    open(big);
    EXPECT_TRUE(watch.seen);
    EXPECT_TRUE(watch.modal) << "nothing edits the text while it loads";
    EXPECT_TRUE(watch.busy);
    EXPECT_TRUE(watch.cancelButton);
    EXPECT_EQ(watch.label, "Opening big.txt");
    // Compared inside EXPECT_TRUE so that a failure does not print both texts of over three
    // million bytes.
    EXPECT_TRUE(editor.memo.lines.text() == bigText);
    EXPECT_EQ(editor.windowTitle(), "big.txt-KANVELA");
    expectNoBoxLeft();
}

TEST_F(FileProgressShown, ACancelledLoadLeavesTheTextAndItsName) {
    const std::pair<const char*, void (*)(QProgressDialog&)> ways[] = {
        {"Cancel", clickCancel}, {"Escape", pressEscape}, {"closing the box", closeBox}};
    writeBytes(dir.path("mine.txt"), "my text\r\n");
    open(dir.path("mine.txt"));
    // Column 7 is the end of "my text"; the '!' typed there leaves the cursor at column 8 and the
    // text modified, the state that each cancelled load has to leave as it was.
    editor.memo.gotopos(0, 7);
    editor.memo.typechar('!');
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        BoxWatch watch(act);
        // The text is still modified after a cancelled load, so each round is asked again and
        // needs its own answer.
        dialogs.answers = {Dialogs::No};
        open(big);
        EXPECT_TRUE(dialogs.answers.empty()) << "the text was asked about";
        EXPECT_TRUE(watch.seen);
        EXPECT_TRUE(watch.shownAfter) << "the box stands until the load has stopped";
        EXPECT_EQ(editor.memo.lines.text(), "my text!\r\n");
        EXPECT_TRUE(editor.memo.modified());
        EXPECT_EQ(std::pair(editor.memo.curline, editor.memo.curcol), std::pair(0, 8));
        EXPECT_EQ(editor.textname, dir.path("mine.txt"));
        EXPECT_EQ(editor.windowTitle(), "mine.txt-KANVELA");
        EXPECT_EQ(editor.apptitle, "mine.txt-KANVELA");
        EXPECT_TRUE(dialogs.errors.isEmpty()) << "a cancel is no error";
        EXPECT_TRUE(dialogs.messages.isEmpty());
        expectNoBoxLeft();
    }
}

TEST_F(FileProgressShown, ASaveShowsItsProgressAndCannotBeStopped) {
    open(big);
    // Makes the text modified and different from big.txt, so that the checks after the save can
    // tell that it was written and marked as saved.
    editor.memo.typechar('x');
    const QString saved = dir.path("saved.txt");
    dialogs.files.push_back(saved);
    BoxWatch watch([](QProgressDialog& box) {
        pressEscape(box);
        closeBox(box);
    });
    editor.SavefileAsselClick();
    EXPECT_TRUE(watch.seen);
    EXPECT_TRUE(watch.modal) << "nothing edits the text while it is written";
    EXPECT_TRUE(watch.busy);
    EXPECT_FALSE(watch.cancelButton);
    EXPECT_TRUE(watch.shownAfter) << "neither Escape nor closing takes the box away";
    EXPECT_EQ(watch.label, "Saving saved.txt");
    EXPECT_TRUE(readBytes(saved) == editor.memo.lines.text());
    EXPECT_FALSE(editor.memo.modified());
    expectNoBoxLeft();
}

TEST_F(FileProgressShown, WorkShorterThanTheDelayShowsNothing) {
    // Replaces the fixture's zero; the destructor still restores the first value, which was stored
    // before either change.
    FileProgress::delay = 10min;
    BoxWatch watch;
    open(big);
    editor.savefileselClick();
    EXPECT_FALSE(watch.seen);
    EXPECT_TRUE(editor.memo.lines.text() == bigText);
    EXPECT_TRUE(readBytes(big) == bigText);
    expectNoBoxLeft();
}

}  // namespace
