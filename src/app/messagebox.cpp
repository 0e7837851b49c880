#include "app/messagebox.h"

Tfmsgbox::Tfmsgbox() {
    setObjectName(QStringLiteral("fmsgbox"));
    setWindowTitle(QStringLiteral("KANVELA"));
    setAttribute(Qt::WA_QuitOnClose, false);
}
