/*
 * Asks for a line number and hands the answer back as it was typed. The constructor fills the
 * field and ties OK to it; once the dialog is accepted, the caller reads number(), which parses
 * the field at that moment, so no separate result is stored.
 */
#include "app/gotolinedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/dialogfont.h"
#include "qt/screenfit.h"

namespace {

// Ten digits hold every line number; the field is no wider than needed for them.
constexpr int digits = 10;

}  // namespace

GoToLineDialog::GoToLineDialog(int current, int count, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("gotoline"));
    setWindowTitle(QStringLiteral("Go to Line"));
    setFont(dialogFont());
    qtplatform::keepOnScreen(*this, qtplatform::Placement::Kept);

    range = new QLabel(QStringLiteral("&Line number (1 \u2013 %1):").arg(count), this);
    range->setObjectName(QStringLiteral("range"));
    field = new QLineEdit(QString::number(current), this);
    field->setObjectName(QStringLiteral("field"));
    // The pattern also matches empty text, so the field can be cleared while typing. It keeps out
    // signs and spaces, which toLongLong() would accept.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setMaxLength(digits);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->selectAll();
    // The buddy makes the label's mnemonic, Alt+L, move the focus to the field.
    range->setBuddy(field);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Connected after the field got its text, so OK starts enabled and follows later edits only.
    connect(field, &QLineEdit::textChanged, ok, [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(range);
    layout->addWidget(field);
    layout->addSpacing(layout->spacing());
    layout->addWidget(buttons);
    // The size the dialog font asks for, fixed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Ten digits reach 9999999999, more than a 32-bit int holds, hence the wider type.
long long GoToLineDialog::number() const { return field->text().toLongLong(); }
