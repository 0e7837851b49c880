/*
 * Shows a question and turns the way it is answered into the result of exec(). Each button ends
 * the box through done() with its own answer, and reject() sends other closings to cancel. The
 * caller sets Label1's text before each run.
 */
#include "app/messagebox.h"
#include "app/dialogfont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/dialogs.h"
#include "app/icons.h"
#include "qt/screenfit.h"

namespace {

// The box owns the button. With left edges of 4, 89 and 174, buttons 75 wide stand 10 pixels apart
// and end at 249, inside the box's width of 252.
QPushButton* addButton(Tfmsgbox* box, const char* caption, int left, int answer) {
    auto* button = new QPushButton(QString::fromLatin1(caption), box);
    button->setGeometry(left, 44, 75, 26);
    QObject::connect(button, &QPushButton::clicked, box, [box, answer] { box->done(answer); });
    return button;
}

}  // namespace

Tfmsgbox::Tfmsgbox()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("fmsgbox"));
    setWindowTitle(QStringLiteral("KANVELA"));
    // Hiding this box must not count as closing the last window, which would end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(252, 75);
    setFont(dialogFont());
    qtplatform::keepOnScreen(*this, qtplatform::Placement::CentredAlways);

    Image1 = new QLabel(this);
    Image1->setGeometry(4, 5, 32, 32);
    Image1->setPixmap(exclamationPicture());
    Label1 = new QLabel(this);
    Label1->setGeometry(45, 10, 200, 20);

    // Created in tab order.
    btnyes = addButton(this, "yes", 4, Dialogs::Yes);
    btnno = addButton(this, "no", 89, Dialogs::No);
    btncancel = addButton(this, "cancel", 174, Dialogs::Cancel);
}

// Every way of closing the box but its buttons answers cancel.
void Tfmsgbox::reject() { done(Dialogs::Cancel); }

void Tfmsgbox::showEvent(QShowEvent* event) {
    // The box is reused, so the focus would otherwise stay on the button pressed last time.
    btnyes->setFocus();
    QDialog::showEvent(event);
}

void Tfmsgbox::keyPressEvent(QKeyEvent* event) {
    // The base class would turn Escape into reject().
    if (event->matches(QKeySequence::Cancel)) return;  // taken, so that it closes nothing
    QDialog::keyPressEvent(event);
}
