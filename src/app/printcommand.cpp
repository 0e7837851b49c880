// The Print command prints the selection or the whole text.
#include "app/printcommand.h"

#include <QCoreApplication>

#include "app/editorwindow.h"
#include "qt/windowview.h"

void connectprinting(Tfkanvela& window, platform::Printer& printer) {
    platform::Window& w = window.view()->window();
    w.printer = &printer;
    w.caption = [&window] { return window.windowTitle().toStdString(); };
    w.setCaption = [&window](const std::string& text) { window.setWindowTitle(QString::fromStdString(text)); };
    w.processMessages = [] { QCoreApplication::processEvents(); };
    w.warning = [&window](const std::string& text) { window.dialogs->warning(QString::fromStdString(text)); };
    w.screenDpiY = window.logicalDpiY();
}

void Tfkanvela::PrintselClick() {
    // The window handles its menu between printed lines; a second run waits for the first.
    if (memo.printing()) return;
    const std::optional<PrintRange> range = dialogs->print();
    if (range) memo.print(*range != PrintRange::Selection);
}
