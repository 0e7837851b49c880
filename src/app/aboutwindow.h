#pragma once

#include <QDialog>

// The about window, shown without being modal.
class Tfabout : public QDialog {
    Q_OBJECT
public:
    Tfabout();
};
