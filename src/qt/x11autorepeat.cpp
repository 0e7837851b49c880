#include "qt/x11autorepeat.h"

#include <QGuiApplication>

#ifdef KANVELA_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace qtplatform {

void askdetectableautorepeat() {
#ifdef KANVELA_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return;
    // Refused, Qt keeps telling repeats apart by the queued press, as before.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
#endif
}

}  // namespace qtplatform
