#pragma once

#include <QDialog>

#include "engine/findreplace.h"

class QCheckBox;
class QLabel;
class QPushButton;
class FindField;
class Tfkanvela;

// The Find and Replace window: modeless, owned by the editor and kept above it. Its two fields
// are typed and drawn as the text is; its texts last while the program runs.
class FindWindow : public QDialog {
    Q_OBJECT
public:
    explicit FindWindow(Tfkanvela& editor);
    // The window's widgets go after this part of it: it hears of the application no more.
    ~FindWindow() override;

    FindField* findfield;
    FindField* replacefield;
    QCheckBox* matchcase;
    QCheckBox* inselection;
    QPushButton *findnext, *findprevious, *replace, *replaceall, *closebutton;
    QLabel* status;

    // Shows it, or raises it, with the field holding the selected text of one line if there is one.
    void open();
    // The field the virtual keyboard types into while this window had the focus after the
    // editor; none when the editor had it last.
    FindField* typingfield() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Ctrl+V pastes into a field here rather than running the editor's Paste.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    engine::FindOptions options() const;
    void find(bool backwards);
    void replaceone();
    void replaceeverything();
    // The status line after a find.
    void tell(engine::Found found, bool backwards);

    Tfkanvela& editor_;
    FindField* lastfield_;
    bool typeshere_ = false;
};
