#pragma once

#include <QString>

#include <optional>

// What a file dialog is set up with before it runs.
struct FileDialogRequest {
    QString title;
    QString filter;       // "name|patterns|name|patterns..."
    int filterIndex = 1;  // 1-based
    QString fileName;
    QString defaultExt;   // appended to a name typed without one
    bool overwritePrompt = false;
};

enum class PrintRange { All, Selection };

// Everything the commands ask or tell the user goes through here, so that tests can answer.
class Dialogs {
public:
    enum Answer { Yes = 6, No = 7, Cancel = 2 };

    virtual ~Dialogs() = default;
    // The Yes/No/Cancel question box.
    virtual int ask(const QString& question) = 0;
    // A Yes/No question in a plain message box, titled as message() is; true for yes.
    virtual bool confirm(const QString& question) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    // A plain message box with one OK button, titled with the application's title.
    virtual void message(const QString& text) = 0;
    // A file that could not be read or written; the text names the file and the reason.
    virtual void fileError(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void beep() = 0;
    // The print dialog, offering the selection beside the whole text; nothing when cancelled.
    virtual std::optional<PrintRange> print() = 0;
    // The Go to Line dialog, showing line `current` of `count`; the number typed, which may lie
    // outside 1..count, or nothing when cancelled.
    virtual std::optional<long long> goToLine(int current, int count) = 0;
};
