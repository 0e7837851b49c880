#pragma once

#include "platform/printer.h"

class Tfkanvela;

// Gives the editor's engine what printing needs of the window: `printer`, the caption, one round
// of the event loop, the warning box and the screen's resolution.
void connectprinting(Tfkanvela& window, platform::Printer& printer);
