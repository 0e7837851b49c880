/*
 * Drives the editor's search and replace from a separate window. Each command reads the fields and
 * check boxes afresh, calls the editor's memo, writes the outcome to the status line and refreshes
 * the editor's view. Two hooks on the application support this: a focus connection keeps
 * typeshere_ and lastfield_, from which typingfield answers, and an event filter turns Ctrl+V in a
 * field into a paste there.
 */
#include "app/findwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogfont.h"
#include "app/editorwindow.h"
#include "app/findfield.h"
#include "qt/screenfit.h"
#include "qt/windowview.h"

namespace {

QPushButton* button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    // An auto-default button would become the default when it gets the focus, and Return would
    // then click it instead of Find Next.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

FindWindow::FindWindow(Tfkanvela& editor)
    : QDialog(&editor, Qt::Tool),
      findfield(new FindField(this)),
      replacefield(new FindField(this)),
      matchcase(new QCheckBox(QStringLiteral("Match case"), this)),
      inselection(new QCheckBox(QStringLiteral("In selection"), this)),
      findnext(button(QStringLiteral("Find Next"), this)),
      findprevious(button(QStringLiteral("Find Previous"), this)),
      replace(button(QStringLiteral("Replace"), this)),
      replaceall(button(QStringLiteral("Replace All"), this)),
      closebutton(button(QStringLiteral("Close"), this)),
      status(new QLabel(this)),
      editor_(editor),
      lastfield_(findfield) {
    setObjectName(QStringLiteral("findwindow"));
    setWindowTitle(QStringLiteral("Find and Replace"));
    setFont(dialogFont());
    setModal(false);
    qtplatform::keepOnScreen(*this, qtplatform::Placement::Kept);
    // Return is not a key the fields keep, so it reaches QDialog, which clicks this button.
    findnext->setDefault(true);

    auto* grid = new QGridLayout(this);
    auto* findlabel = new QLabel(QStringLiteral("Find"), this);
    auto* replacelabel = new QLabel(QStringLiteral("Replace with"), this);
    findlabel->setBuddy(findfield);
    replacelabel->setBuddy(replacefield);
    grid->addWidget(findlabel, 0, 0);
    grid->addWidget(findfield, 0, 1);
    grid->addWidget(replacelabel, 1, 0);
    grid->addWidget(replacefield, 1, 1);
    grid->addWidget(matchcase, 2, 1);
    grid->addWidget(inselection, 3, 1);
    grid->addWidget(status, 4, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {findnext, findprevious, replace, replaceall, closebutton}) buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);
    // The window takes its size from the layout and cannot be resized by hand; a long status text
    // can widen it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(findnext, &QPushButton::clicked, this, [this] { find(false); });
    connect(findprevious, &QPushButton::clicked, this, [this] { find(true); });
    connect(replace, &QPushButton::clicked, this, &FindWindow::replaceone);
    connect(replaceall, &QPushButton::clicked, this, &FindWindow::replaceeverything);
    connect(closebutton, &QPushButton::clicked, this, &QDialog::reject);
    // Which window had the focus last, of the editor and this one, names where the virtual
    // keyboard types; the keyboard's own focus changes nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Qt passes null when the focus leaves the application; the last answer then stands.
        if (!now) return;
        if (now->window() == this) typeshere_ = true;
        else if (now->window() == &editor_) typeshere_ = false;
        // A button or check box that gets the focus sets typeshere_ but leaves lastfield_ alone,
        // so typing still goes to the field used before it.
        for (FindField* f : {findfield, replacefield})
            if (now == f->typingwidget()) lastfield_ = f;
    });
    qApp->installEventFilter(this);
}

// QWidget's destructor deletes the children and can move the focus, while QObject drops
// connections only after that. Cutting both hooks here keeps them from running on members that are
// already gone.
FindWindow::~FindWindow() {
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
}

// With nothing selected in the editor the field keeps its last text. For a window already open,
// raise and activateWindow bring it forward.
void FindWindow::open() {
    const std::string selected = editor_.memo.seltext();
    if (!selected.empty()) findfield->settext(selected);
    show();
    raise();
    activateWindow();
    findfield->setFocus();
}

// The visibility test is needed because typeshere_ can still be true after the window is hidden.
// lastfield_ starts as findfield, so it is never null here.
FindField* FindWindow::typingfield() const { return isVisible() && typeshere_ ? lastfield_ : nullptr; }

void FindWindow::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::ShiftModifier) {
        find(true);
        return;
    }
    // Plain Return and Escape are handled here; Escape, like Close, ends in reject, which hides
    // the window and keeps its texts.
    QDialog::keyPressEvent(event);
}

bool FindWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() != Qt::Key_V || key.modifiers() != Qt::ControlModifier) return false;
    // An application filter sees a key once for each object it is delivered to. Only delivery to a
    // field's surface counts, so one press pastes once.
    FindField* field = nullptr;
    for (FindField* f : {findfield, replacefield})
        if (watched == f->typingwidget()) field = f;
    if (!field) return false;
    // Qt asks with ShortcutOverride before it tries the shortcuts. Once accepted, the key comes
    // back as a KeyPress, and that one pastes; the release is swallowed without effect.
    if (type == QEvent::ShortcutOverride) {
        event->accept();  // the key is the field's, not a shortcut's
    } else if (type == QEvent::KeyPress) {
        field->paste();
    }
    return true;
}

// Both values are bools given by position, so swapping them would still compile.
engine::FindOptions FindWindow::options() const { return {matchcase->isChecked(), inselection->isChecked()}; }

void FindWindow::find(bool backwards) {
    engine::tm& memo = editor_.memo;
    const std::string needle = findfield->text();
    tell(backwards ? memo.findprev(needle, options()) : memo.findnext(needle, options()), backwards);
    editor_.view()->refresh();
}

void FindWindow::replaceone() {
    const engine::Replaced done = editor_.memo.replace(findfield->text(), replacefield->text(), options());
    // Only the outcome of the search after the replacement is reported, worded as a forward one.
    tell(done.next, false);
    editor_.view()->refresh();
}

void FindWindow::replaceeverything() {
    const std::int64_t count = editor_.memo.replaceall(findfield->text(), replacefield->text(), options());
    // A count of 0 reads "Not found", 3 reads "3 replaced".
    status->setText(count == 0 ? QStringLiteral("Not found") : QStringLiteral("%1 replaced").arg(count));
    editor_.view()->refresh();
}

void FindWindow::tell(engine::Found found, bool backwards) {
    switch (found) {
    case engine::Found::none: status->setText(QStringLiteral("Not found")); break;
    case engine::Found::wrapped:
        status->setText(backwards ? QStringLiteral("Passed the start of the text; continued from the end")
                                  : QStringLiteral("Passed the end of the text; continued from the start"));
        break;
    // Clearing removes the message of an earlier search, which would otherwise seem to belong to
    // this one.
    case engine::Found::found: status->clear(); break;
    }
}
