#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The Yes/No/Cancel question box, reused for every question. Its result is 6 (yes), 7 (no) or
// 2 (cancel). No button is the default or the cancel button: Escape does nothing, Enter and Space
// press the focused button, and closing it any other way answers cancel.
class Tfmsgbox : public QDialog {
    Q_OBJECT
public:
    Tfmsgbox();

    QLabel *Image1, *Label1;
    QPushButton *btnyes, *btnno, *btncancel;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
