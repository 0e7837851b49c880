#pragma once

#include <QDialog>

// The Yes/No/Cancel question box, reused for every question.
class Tfmsgbox : public QDialog {
    Q_OBJECT
public:
    Tfmsgbox();
};
