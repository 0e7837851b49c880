#pragma once

#include <QObject>

#include "platform/scrollbar.h"

class QScrollBar;

namespace qtplatform {

// Keeps a QScrollBar in step with a window's scroll bar: what the program sets is shown without
// signalling back, and what the user does sets the window's bar, which scrolls the surface.
class ScrollBarLink : public QObject {
    Q_OBJECT
public:
    ScrollBarLink(platform::ScrollBar& bar, QScrollBar* widget);

private:
    using Pixels = platform::ScrollBar::Pixels;
    // Pixels of the window's bar per step of the QScrollBar.
    Pixels unit() const;
    void show();

    platform::ScrollBar& bar_;
    QScrollBar* widget_;
};

}  // namespace qtplatform
