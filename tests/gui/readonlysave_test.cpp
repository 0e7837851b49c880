// Save, Save As and the dictionary's Save As over a file the user may not write: refused in the
// file error box, the file as it was, the text or the dictionary still to be saved.
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

#include "qstringprinter.h"
#include "recordingeditor.h"
#include "tempdir.h"

namespace {

TEST(ReadOnlySave, AFileTheUserMayNotWriteIsRefusedByEveryCommandThatSaves) {
    TemporaryCurrentDir dir;
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    FakeDialogs& dialogs = shown.dialogs;
    const QString target = dir.path("locked.txt");
    writeBytes(target, "theirs\r\n");
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    editor.memo.typechar('x');
    editor.dictionary.add("word");
    editor.dicchanged = true;
    const struct {
        const char* what;
        std::function<void()> command;
        std::function<bool()> stillToSave;
    } cases[] = {
        {"Save As", [&] { dialogs.files.push_back(target); editor.SavefileAsselClick(); },
         [&] { return editor.memo.modified(); }},
        {"Save", [&] { editor.savefileselClick(); }, [&] { return editor.memo.modified(); }},
        {"the dictionary's Save As", [&] { dialogs.files.push_back(target); editor.SavedicasselClick(); },
         [&] { return editor.dicchanged; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.errors.clear();
        c.command();
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_EQ(dialogs.errors[0], "Cannot write " + target + ": Permission denied");
        EXPECT_EQ(readBytes(target), "theirs\r\n");
        EXPECT_TRUE(c.stillToSave());
        EXPECT_EQ(dir.entries(), QStringList{"locked.txt"});
    }
}

}  // namespace
