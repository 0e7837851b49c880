/*
 * Builds the program's windows, dialogs and printer, joins them through pointers and references,
 * and takes them down in exactly the reverse order.
 */
#include "app/forms.h"

#include "app/aboutwindow.h"
#include "app/editorwindow.h"
#include "app/messagebox.h"
#include "app/printcommand.h"
#include "app/qtdialogs.h"
#include "app/virtualkeyboard.h"
#include "qt/qtprinter.h"

Tfkanvela* fkanvela = nullptr;
TFthaivk* Fthaivk = nullptr;
Tfmsgbox* fmsgbox = nullptr;
Tfabout* fabout = nullptr;
QtDialogs* qtdialogs = nullptr;

namespace {

qtplatform::QtPrinter* systemprinter = nullptr;

}  // namespace

void createforms() {
    fkanvela = new Tfkanvela;
    Fthaivk = new TFthaivk;
    // The editor is made before the window that holds the atlas, so the pointer can only be set
    // now.
    fkanvela->memo.atlas = &Fthaivk->atlas;
    fmsgbox = new Tfmsgbox;
    qtdialogs = new QtDialogs(*fkanvela, *fmsgbox);
    fkanvela->dialogs = qtdialogs;
    // The pages go to the printer that the print dialog sets up.
    systemprinter = new qtplatform::QtPrinter([dialogs = qtdialogs]() -> QPrinter& { return dialogs->printer(); });
    connectprinting(*fkanvela, *systemprinter);
    fabout = new Tfabout;
}

void destroyforms() {
    delete fabout;
    // The printer's callback uses qtdialogs, so the printer goes first.
    delete systemprinter;
    delete qtdialogs;
    delete fmsgbox;
    delete Fthaivk;
    delete fkanvela;
    // Code such as FindField tests these pointers for null.
    fabout = nullptr;
    systemprinter = nullptr;
    qtdialogs = nullptr;
    fmsgbox = nullptr;
    Fthaivk = nullptr;
    fkanvela = nullptr;
}
