#pragma once

#include "platform/printer.h"

class Tfkanvela;

// Gives the editor's window the printer its engine prints on.
void connectprinting(Tfkanvela& window, platform::Printer& printer);
