// The Options menu: fonts, sizes and Hard Return; their work comes with the options.
#include "app/editorwindow.h"

void Tfkanvela::optionsClick() {}
void Tfkanvela::FixedsysClick() {}
void Tfkanvela::CouriernewClick() {}
void Tfkanvela::smallfontClick() {}
void Tfkanvela::LargeFontClick() {}
void Tfkanvela::hardreturnClick() {}
