#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about window: name, version and notice, and a read-only text with the help and the
// licence, of which a selected part can be copied. Shown without being modal; OK hides it.
class Tfabout : public QDialog {
    Q_OBJECT
public:
    Tfabout();

    QLabel *company, *l0, *l1;
    QPlainTextEdit* Memo1;
    QPushButton *copybtn, *Okbtn;

    void FormCreate();
    void OkbtnClick();
    void copybtnClick();
};
