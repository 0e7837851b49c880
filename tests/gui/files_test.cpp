/*
 * Runs the editor's New, Open, Save and Save As, and its start with a file name, on real files in
 * a temporary directory. Paths and answers are queued in the fake dialogs before a command runs,
 * and what it asked or reported is read from there afterwards, next to the bytes on disk, the text
 * and the caption. Errors come from the system itself: a directory in place of a file, a missing
 * folder, and a size limit set on the process. Further tests follow the text between UTF-8 files
 * and the TIS-620 bytes held in memory.
 */
#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

#include "qstringprinter.h"
#include "recordingeditor.h"
#include "tempdir.h"

namespace {

const QString filter = QStringLiteral("Textfiles|*.txt|Dictionaries|*.dic|Documents|*.doc|All files|*.*");

struct Files : ::testing::Test {
    TemporaryCurrentDir dir;
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    FakeDialogs& dialogs = shown.dialogs;

    void type(const std::string& text) {
        // char may be signed; the cast passes a byte such as 0xA1 as 161 and not as a negative
        // number.
        for (const char c : text) editor.memo.typechar(std::uint8_t(c));
    }
    void open(const QString& path) {
        dialogs.files.push_back(path);
        editor.OpenfileselClick();
    }
    void saveAs(const QString& path) {
        dialogs.files.push_back(path);
        editor.SavefileAsselClick();
    }
    void expectNamed(const QString& caption) {
        EXPECT_EQ(editor.windowTitle(), caption);
        EXPECT_EQ(editor.apptitle, caption);
    }
};

TEST_F(Files, SaveRightAfterStartWritesNonameIntoTheCurrentDirectory) {
    editor.savefileselClick();
    EXPECT_TRUE(dialogs.requests.empty());
    // An empty text is one empty line, so the file gets a line end and is 2 bytes long.
    EXPECT_EQ(readBytes(dir.path("noname.txt")), "\r\n");
    expectNamed("noname.txt-KANVELA");
}

TEST_F(Files, DialogsAreSetUpByTheirCommands) {
    // No path is queued, so only the request is recorded and the text keeps its first name, which
    // the Save As below offers as noname.txt.
    editor.OpenfileselClick();
    saveAs(dir.path("a.txt"));
    ASSERT_EQ(dialogs.requests.size(), 2u);
    const FileDialogRequest& o = dialogs.requests[0];
    EXPECT_EQ(o.title, "Open file");
    EXPECT_EQ(o.filter, filter);
    EXPECT_EQ(o.filterIndex, 1);
    EXPECT_EQ(o.fileName, "*.txt");
    const FileDialogRequest& s = dialogs.requests[1];
    EXPECT_EQ(s.title, "Save file as");
    EXPECT_EQ(s.filter, filter);
    EXPECT_EQ(s.filterIndex, 1);
    EXPECT_EQ(s.fileName, "noname.txt");
    EXPECT_EQ(s.defaultExt, "txt");
    EXPECT_TRUE(s.overwritePrompt);
    // The next Save As offers the file the text now has.
    saveAs(dir.path("b.txt"));
    EXPECT_EQ(dialogs.requests.back().fileName, dir.path("a.txt"));
}

TEST_F(Files, OpenThenSaveAsKeepsEveryByte) {
    std::string text = "first \t line\r\n";
    // Adds 253 bytes as one line: the values 1 to 255 without CR and LF, which would split it.
    // With "first", the empty line and "last" that makes the 4 lines expected below. The run is
    // not valid UTF-8, since 0x80 follows 0x7F, so it has to pass through as single bytes.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') text += char(b);
    text += "\r\n\r\nlast\r\n";
    writeBytes(dir.path("in.txt"), text);
    // Moves the cursor off the start and leaves the text modified, so that the checks after Open
    // show that both were reset.
    editor.memo.gotopos(3, 5);
    type("x");

    // Answers the question about the unsaved "x".
    dialogs.answers = {Dialogs::No};
    open(dir.path("in.txt"));
    EXPECT_EQ(editor.textname, dir.path("in.txt"));
    expectNamed("in.txt-KANVELA");
    EXPECT_EQ(editor.memo.lines.count(), 4);
    EXPECT_FALSE(editor.memo.modified());
    EXPECT_FALSE(editor.memo.hassel);
    EXPECT_EQ(std::pair(editor.memo.curline, editor.memo.curcol), std::pair(0, 0));
    EXPECT_EQ(std::pair(editor.memo.topline, editor.memo.leftcol), std::pair(0, 0));

    saveAs(dir.path("out.txt"));
    EXPECT_EQ(readBytes(dir.path("out.txt")), text);
    expectNamed("out.txt-KANVELA");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Makes writes beyond `bytes` fail with EFBIG, as on a full disk; root too is bound by it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process. It is ignored before the limit is set, so that a
        // write beyond it returns an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered. A process without privileges may raise it again up to
        // the hard limit, which is why the destructor can restore it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes first and the handler second, so the limit is never in force while the
        // signal has its default effect again.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

TEST_F(Files, FailedOpenLeavesTheNameAndAnEmptyUnchangedText) {
    QDir().mkdir(dir.path("folder"));
    struct Case {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {dir.path("folder"), "Is a directory"},
        {dir.path("missing/x.txt"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        editor.memo.newtext();
        type("keep");
        // Marked as saved so that Open asks nothing; "keep" is there to show that a failed Open
        // empties the text.
        editor.memo.marksaved();
        dialogs.errors.clear();
        open(c.path);
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains(c.path)) << dialogs.errors[0].toStdString();
        EXPECT_TRUE(dialogs.errors[0].contains(QLatin1String(c.reason))) << dialogs.errors[0].toStdString();
        // The path that failed still becomes the name: missing/x.txt gives the caption
        // "x.txt-KANVELA".
        EXPECT_EQ(editor.textname, c.path);
        expectNamed(QFileInfo(c.path).fileName() + "-KANVELA");
        // An empty text counts as one line of no characters.
        EXPECT_EQ(editor.memo.lines.count(), 1);
        EXPECT_EQ(editor.memo.lines[0], "");
        EXPECT_FALSE(editor.memo.modified());
    }
}

TEST_F(Files, FailedSaveKeepsTheTextTheOldFileAndNoStrayFile) {
    QDir().mkdir(dir.path("folder"));
    const std::string old = "old\r\n";
    writeBytes(dir.path("old.txt"), old);
    // Three such lines with the line ends between them make at least 3004 bytes, well over the
    // limit of 1000, so the last case fails while the file is being written.
    const std::string line(1000, 'x');
    editor.memo.lines.setText(line + "\r\n" + line + "\r\n" + line);
    struct Case {
        QString path;
        const char* reason;
        rlim_t sizeLimit;  // 0: none
    };
    const Case cases[] = {
        {dir.path("folder"), "Is a directory", 0},
        {dir.path("missing/x.txt"), "No such file or directory", 0},
        {dir.path("old.txt"), "File too large", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.errors.clear();
        {
            // The limit binds the whole process, so it is held for the save alone and lifted at
            // the closing brace, before the checks read files or print messages.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit);
            saveAs(c.path);
        }
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains(c.path)) << dialogs.errors[0].toStdString();
        EXPECT_TRUE(dialogs.errors[0].contains(QLatin1String(c.reason))) << dialogs.errors[0].toStdString();
        EXPECT_EQ(editor.textname, c.path);
        expectNamed(QFileInfo(c.path).fileName() + "-KANVELA");
        EXPECT_TRUE(editor.memo.modified());
        EXPECT_EQ(editor.memo.lines.count(), 3);
        EXPECT_EQ(editor.memo.lines[2], line);
        // Checked in each case, but it matters most in the last, where the write to this very file
        // breaks off.
        EXPECT_EQ(readBytes(dir.path("old.txt")), old);
        // The list is exact: a temporary file left by a failed save, or a "missing" folder made
        // for it, would show here.
        EXPECT_EQ(dir.entries(), (QStringList{"folder", "old.txt"}));
    }
}

}  // namespace

TEST_F(Files, TheOptionsMenuShowsAndSwitchesTheEncodingOfTheNextSave) {
    const QString utf8 = dir.path("thai.txt");
    writeBytes(utf8, "\xE0\xB8\x81\xE0\xB8\xB4\n");  // กิ
    open(utf8);
    editor.optionsClick();
    EXPECT_TRUE(editor.saveutf8->isChecked()) << "set by Open from the file";
    // In memory each Thai character is one byte: E0 B8 81 is U+0E01, kept as 0x01 + 0xA0 = 0xA1,
    // and E0 B8 B4 is U+0E34, kept as 0x34 + 0xA0 = 0xD4.
    EXPECT_EQ(editor.memo.lines[0], "\xA1\xD4");
    editor.saveutf8->trigger();
    EXPECT_FALSE(editor.saveutf8->isChecked());
    // The characters are the same, but the file would now get other bytes, so the switch counts as
    // a change.
    EXPECT_TRUE(editor.memo.modified());
    editor.savefileselClick();
    EXPECT_EQ(readBytes(utf8), "\xA1\xD4\n") << "TIS-620 with the file's line ends";

    const QString unheld = dir.path("x.txt");
    writeBytes(unheld, "a\ncaf\xC3\xA9\n");
    open(unheld);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0],
              QString::fromUtf8("x.txt is UTF-8 text with characters TIS-620 cannot hold (line 2: é). It is shown byte for byte."));
    editor.optionsClick();
    // The text holds C3 and A9 as two separate bytes. Saved as UTF-8 each would be encoded by
    // itself, so the option stays off for such a file.
    EXPECT_FALSE(editor.saveutf8->isChecked());

    // Switches the option on so that New has something to clear. It also modifies the text, which
    // is why New asks and an answer is queued.
    editor.saveutf8->trigger();
    dialogs.answers.push_back(Dialogs::No);  // not saved
    editor.newfileselClick();
    editor.optionsClick();
    EXPECT_FALSE(editor.saveutf8->isChecked()) << "cleared by New";
}

// A byte without a character would become U+FFFD: the save asks first, and "no" writes nothing.
TEST_F(Files, SavingAsUtf8AsksBeforeABytesWithoutACharacterIsLost) {
    const QString path = dir.path("nbsp.txt");
    const std::string tis = "\xA1\r\n\xA2\xA0\xA3\r\n";  // a no-break space of Windows-874 on line 2
    writeBytes(path, tis);
    open(path);
    editor.saveutf8->trigger();
    // The first save is refused, so file and modified mark must both stay as they are.
    dialogs.confirmations = {false};
    editor.savefileselClick();
    ASSERT_EQ(dialogs.confirmed.size(), 1);
    EXPECT_EQ(dialogs.confirmed[0], "nbsp.txt has bytes that UTF-8 has no character for (line 2: 0xA0). "
                                    "Saved as UTF-8, each becomes U+FFFD. Do you want to save it anyway?");
    EXPECT_EQ(readBytes(path), tis);
    EXPECT_TRUE(editor.memo.modified());

    dialogs.confirmations = {true};
    editor.savefileselClick();
    // The line A2 A0 A3 grows from 3 bytes to 9, with EF BF BD in the middle for U+FFFD. Only the
    // file loses the 0xA0; the text in memory keeps it, so the TIS-620 save below can write the
    // first bytes again.
    EXPECT_EQ(readBytes(path), "\xE0\xB8\x81\r\n\xE0\xB8\x82\xEF\xBF\xBD\xE0\xB8\x83\r\n");
    EXPECT_FALSE(editor.memo.modified());

    editor.saveutf8->trigger();  // TIS-620 holds every byte: nothing to ask
    editor.savefileselClick();
    // The two are from the UTF-8 saves above; this save added none.
    EXPECT_EQ(dialogs.confirmed.size(), 2);
    EXPECT_EQ(readBytes(path), tis);
}

TEST(FilesAtStart, AFileNamedOnTheCommandLineOpensAsOpenDoes) {
    TemporaryCurrentDir dir;
    QDir().mkdir(dir.path("folder"));
    writeBytes(dir.path("in.txt"), "one\ntwo\n");
    writeBytes(dir.path("u.txt"), "caf\xC3\xA9\n");
    struct Case {
        QString given;  // relative to the current directory unless absolute
        std::vector<std::string> lines;
        int errors, messages;
    };
    const Case cases[] = {
        {"in.txt", {"one", "two"}, 0, 0},
        {dir.path("in.txt"), {"one", "two"}, 0, 0},
        {"new.txt", {""}, 0, 0},  // not there yet: no error
        {"folder", {""}, 1, 0},
        {"u.txt", {"caf\xC3\xA9"}, 0, 1},  // UTF-8 with a letter TIS-620 cannot hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        // A fresh editor for each case, so that names, errors and messages of one start do not
        // carry over into the next.
        ShownEditor start;
        start.editor.openatstart(c.given);
        // A relative name is resolved against the current directory, so the editor must hold the
        // full path even when given just "in.txt".
        const QString full = QFileInfo(c.given).absoluteFilePath();
        EXPECT_EQ(start.editor.textname, full);
        EXPECT_EQ(start.editor.windowTitle(), QFileInfo(full).fileName() + "-KANVELA");
        EXPECT_EQ(start.editor.apptitle, start.editor.windowTitle());
        // Stops the test on a wrong count, so that the loop below does not index past the last
        // line.
        ASSERT_EQ(start.editor.memo.lines.count(), int(c.lines.size()));
        for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(start.editor.memo.lines[int(i)], c.lines[i]);
        EXPECT_FALSE(start.editor.memo.modified());
        EXPECT_EQ(start.dialogs.errors.size(), c.errors);
        if (c.errors) {
            EXPECT_TRUE(start.dialogs.errors[0].contains(full)) << start.dialogs.errors[0].toStdString();
        }
        EXPECT_EQ(start.dialogs.messages.size(), c.messages);
        EXPECT_TRUE(start.dialogs.requests.empty()) << "no dialog";
    }
    EXPECT_FALSE(QFile::exists(dir.path("new.txt"))) << "created by Save only";
}

TEST(FilesAtStart, SaveCreatesAFileNamedOnTheCommandLineThatWasNotThere) {
    TemporaryCurrentDir dir;
    ShownEditor start;
    start.editor.openatstart("new.txt");
    start.editor.memo.typechar('x');
    // The name from the command line is enough for Save: it asks for no path and, with no such
    // file there, for no leave to overwrite.
    start.editor.savefileselClick();
    EXPECT_EQ(readBytes(dir.path("new.txt")), "x\r\n");
    EXPECT_TRUE(start.dialogs.errors.isEmpty());
    EXPECT_TRUE(start.dialogs.confirmed.isEmpty());
    EXPECT_TRUE(start.dialogs.requests.empty());
}
