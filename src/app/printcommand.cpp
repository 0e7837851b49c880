// The Print command prints the selection or the whole text.
#include "app/printcommand.h"

#include "app/editorwindow.h"
#include "qt/windowview.h"

void connectprinting(Tfkanvela& window, platform::Printer& printer) { window.view()->setPrinter(printer); }

void Tfkanvela::showWarning(const std::string& text) { dialogs->warning(QString::fromStdString(text)); }

void Tfkanvela::PrintselClick() {
    // The window handles its menu between printed lines; a second run waits for the first.
    if (memo.printing()) return;
    const std::optional<PrintRange> range = dialogs->print();
    if (range) memo.print(*range != PrintRange::Selection);
}
