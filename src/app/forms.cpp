#include "app/forms.h"

#include "app/aboutwindow.h"
#include "app/editorwindow.h"
#include "app/messagebox.h"
#include "app/virtualkeyboard.h"

Tfkanvela* fkanvela = nullptr;
TFthaivk* Fthaivk = nullptr;
Tfmsgbox* fmsgbox = nullptr;
Tfabout* fabout = nullptr;

void createforms() {
    fkanvela = new Tfkanvela;
    Fthaivk = new TFthaivk;
    fkanvela->memo.atlas = &Fthaivk->atlas;
    fmsgbox = new Tfmsgbox;
    fabout = new Tfabout;
}

void destroyforms() {
    delete fabout;
    delete fmsgbox;
    delete Fthaivk;
    delete fkanvela;
    fabout = nullptr;
    fmsgbox = nullptr;
    Fthaivk = nullptr;
    fkanvela = nullptr;
}
