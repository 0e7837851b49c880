#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The Go to Line dialog: a field of digits holding the current line, selected so that typing
// replaces it, the range of lines beside it, OK and Cancel. OK is offered only while the field
// holds a number; the number is not bounded here, the command clamps it to the range.
class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    GoToLineDialog(int current, int count, QWidget* parent = nullptr);

    // The number in the field; 0 when it is empty.
    long long number() const;

    QLabel* range;
    QLineEdit* field;
    QDialogButtonBox* buttons;
};
