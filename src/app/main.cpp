#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "app/editorwindow.h"
#include "app/forms.h"

namespace {

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt aborts with a long message when it finds no display; say what to do instead.
    if (!set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        std::fputs("kanvela: there is no display to open here (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "to see the editor, connect with 'ssh -X' from a desktop, or run "
                   "'scripts/run.sh --vnc' in its source tree and open a VNC viewer at 127.0.0.1:5900 "
                   "with the password it prints.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    createforms();
    fkanvela->show();
    const int status = app.exec();
    destroyforms();
    return status;
}
