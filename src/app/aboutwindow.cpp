#include "app/aboutwindow.h"

Tfabout::Tfabout() {
    setObjectName(QStringLiteral("fabout"));
    setWindowTitle(QStringLiteral("About"));
    setAttribute(Qt::WA_QuitOnClose, false);
}
