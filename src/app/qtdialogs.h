#pragma once

#include <QFileDialog>
#include <QPrinter>
#include <QStringList>

#include <memory>

#include "app/dialogs.h"

class Tfkanvela;
class Tfmsgbox;

// "Textfiles|*.txt|All files|*.*" as Qt's name filters: "Textfiles (*.txt)", "All files (*)".
QStringList nameFilters(const QString& filter);

// Sets a file dialog up as the request says; the dialog's accept mode is set beforehand.
void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// The program's boxes: the question box, Qt's file and print dialogs and message boxes, the
// latter titled with the editor's application title.
class QtDialogs : public Dialogs {
public:
    QtDialogs(Tfkanvela& window, Tfmsgbox& box);

    int ask(const QString& question) override;
    bool confirm(const QString& question) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    void message(const QString& text) override;
    void fileError(const QString& text) override;
    void warning(const QString& text) override;
    void beep() override;
    std::optional<PrintRange> print() override;
    std::optional<long long> goToLine(int current, int count) override;

    // What the print dialog sets up; the pages are to be printed on it. Made when first asked
    // for, as making it loads and asks the printing system, which a start need not wait for.
    QPrinter& printer();

private:
    std::optional<QString> runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode);

    Tfkanvela& window_;
    Tfmsgbox& box_;
    std::unique_ptr<QPrinter> printer_;  // at its high resolution, which gives the whole print scale
};
