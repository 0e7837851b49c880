#include "app/qtdialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTabWidget>

#include "app/editorwindow.h"
#include "app/gotolinedialog.h"
#include "app/messagebox.h"
#include "qt/screenfit.h"

QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        // "*.*" means every file, also one without a dot, which Qt's "*.*" would leave out.
        for (QString& pattern : patterns)
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        filters << parts[i] + QLatin1String(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    dialog.setDefaultSuffix(request.defaultExt);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    // A name with wildcards is a pattern; the chosen filter already shows those files.
    if (!request.fileName.contains(u'*') && !request.fileName.contains(u'?')) dialog.selectFile(request.fileName);
}

QtDialogs::QtDialogs(Tfkanvela& window, Tfmsgbox& box) : window_(window), box_(box) {}

int QtDialogs::ask(const QString& question) {
    box_.Label1->setText(question);
    return box_.exec();
}

std::optional<QString> QtDialogs::runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(&window_);
    qtplatform::keepOnScreen(dialog, qtplatform::Placement::Kept);
    dialog.setAcceptMode(mode);
    // Also a name that does not exist: opening it then reports the error.
    dialog.setFileMode(QFileDialog::AnyFile);
    prepareFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::openFile(const FileDialogRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(const FileDialogRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptSave);
}

namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    qtplatform::keepOnScreen(box, qtplatform::Placement::Kept);
    box.exec();
}

}  // namespace

void QtDialogs::message(const QString& text) { showBox(&window_, QMessageBox::NoIcon, window_.apptitle, text); }

void QtDialogs::fileError(const QString& text) { showBox(&window_, QMessageBox::Critical, window_.apptitle, text); }

void QtDialogs::warning(const QString& text) { showBox(&window_, QMessageBox::Warning, window_.apptitle, text); }

// As the save dialog asks before it replaces a file: "no" is the default.
bool QtDialogs::confirm(const QString& question) {
    QMessageBox box(QMessageBox::Warning, window_.apptitle, question, QMessageBox::Yes | QMessageBox::No, &window_);
    qtplatform::keepOnScreen(box, qtplatform::Placement::Kept);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::beep() { QApplication::beep(); }

namespace {

// Each time it opens, Qt's dialog shows its page range, PrintPageRange off or not, and leaves the
// pages for a printer queue to pick; a PDF file would come out whole. The text has no page numbers,
// so the range box keeps the whole text and the selection only.
// Its Properties window offers a queue's job options (hold, billing, priority, banner pages) also
// for a PDF file, which has none of them; there that tab is left out.
class TextPrintDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

protected:
    void showEvent(QShowEvent* event) override {
        QPrintDialog::showEvent(event);
        auto* range = findChild<QGroupBox*>(QStringLiteral("gbPrintRange"));
        if (!range) return;
        for (QWidget* child : range->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString name = child->objectName();
            if (name != QLatin1String("printAll") && name != QLatin1String("printSelection")) child->hide();
        }
    }

    // The Properties window is made anew for each printer chosen, and polished before it shows.
    void childEvent(QChildEvent* event) override {
        QPrintDialog::childEvent(event);
        if (event->type() != QEvent::ChildPolished || printer()->outputFormat() != QPrinter::PdfFormat) return;
        for (auto* tabs : event->child()->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->inherits("QCupsJobWidget")) tabs->setTabVisible(i, false);
    }
};

}  // namespace

std::optional<PrintRange> QtDialogs::print() {
    // Printing to a file still works without a printer, so the dialog opens after the warning.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        warning(QStringLiteral("No printer is installed. You can still print to a PDF file."));
    TextPrintDialog dialog(&printer(), &window_);
    qtplatform::keepOnScreen(dialog, qtplatform::Placement::Kept);
    // The text is printed whole or as its selection; page ranges have no meaning for it.
    dialog.setOption(QAbstractPrintDialog::PrintSelection);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return printer_->printRange() == QPrinter::Selection ? PrintRange::Selection : PrintRange::All;
}

QPrinter& QtDialogs::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

std::optional<long long> QtDialogs::goToLine(int current, int count) {
    GoToLineDialog dialog(current, count, &window_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.number();
}
