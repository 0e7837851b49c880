#pragma once

class Tfkanvela;
class TFthaivk;
class Tfmsgbox;
class Tfabout;
class QtDialogs;

// The program's four windows; they live from start to end of the program.
extern Tfkanvela* fkanvela;
extern TFthaivk* Fthaivk;
extern Tfmsgbox* fmsgbox;
extern Tfabout* fabout;
// The editor's boxes and dialogs, which ask through fmsgbox.
extern QtDialogs* qtdialogs;

// Creates the windows in order, all hidden; the editor, created first, is the main window.
// The engine reads the glyph atlas through the virtual keyboard window.
void createforms();
void destroyforms();
