// The currency conversion; its work comes with the conversion.
#include "app/editorwindow.h"

void Tfkanvela::MultiplywithClick() {}
void Tfkanvela::DividebyClick() {}
void Tfkanvela::ChangeFactorDivisorClick() {}
