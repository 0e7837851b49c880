// The File menu. Opening, saving and printing come with the file commands and printing.
#include "app/editorwindow.h"

void Tfkanvela::newfileselClick() {
    textname = QStringLiteral("noname.txt");
    setWindowTitle(textname + QLatin1String("-") + QLatin1String("KANVELA"));
    apptitle = windowTitle();
    memo.newtext();
}

void Tfkanvela::OpenfileselClick() {}
void Tfkanvela::savefileselClick() {}
void Tfkanvela::SavefileAsselClick() {}

// Closing asks the close question first.
void Tfkanvela::exitselClick() { close(); }
