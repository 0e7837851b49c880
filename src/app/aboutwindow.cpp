/*
 * Builds the about window and handles its two buttons. The constructor places the widgets at fixed
 * positions, loads the help text from a built-in resource, connects the buttons and calls
 * FormCreate last to fill the two heading labels. The version is put into both the heading and the
 * help text. OK only hides the window, so the same object can be shown again.
 */
#include "app/aboutwindow.h"
#include "app/dialogfont.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/aboutlogo.h"
#include "qt/screenfit.h"

namespace {

const QColor aqua(0x00, 0xFF, 0xFF);

QString version() { return QStringLiteral(KANVELA_VERSION); }

// The help and licence text built into the program, with its version filled in.
QString helpText() {
    QFile file(QStringLiteral(":/about/help.txt"));
    // If the resource can't be opened, the text box stays empty and the window still works.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).replace(QLatin1String("@VERSION@"), version());
}

QPushButton* addButton(Tfabout* window, const char* caption, int left) {
    // The window is the button's parent and deletes it.
    auto* button = new QPushButton(QString::fromLatin1(caption), window);
    button->setGeometry(left, 387, 70, 24);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

Tfabout::Tfabout()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fabout"));
    setWindowTitle(QStringLiteral("About"));
    // This window doesn't count when Qt decides whether the last window has closed, so leaving it
    // open doesn't keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The children have absolute positions and no layout, so the window must not be resized.
    setFixedSize(506, 419);
    setFont(dialogFont());

    company = new QLabel(this);
    company->setObjectName(QStringLiteral("company"));
    company->setGeometry(13, 8, 192, 63);
    company->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    company->setPixmap(kanvelaLogo());

    l0 = new QLabel(QStringLiteral("L0"), this);
    l0->setObjectName(QStringLiteral("l0"));
    l0->move(225, 13);
    l0->setAlignment(Qt::AlignCenter);
    QFont headFace = dialogFont();
    headFace.setBold(true);
    headFace.setPixelSize(16);
    l0->setFont(headFace);
    l1 = new QLabel(this);
    l1->setObjectName(QStringLiteral("l1"));
    l1->move(225, 52);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(13, 80, 480, 297);
    Memo1->setReadOnly(true);
    // Has to follow setReadOnly, which sets the interaction flags itself; this adds selecting by
    // keyboard.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With no wrapping and no horizontal scroll bar, the lines of the help text have to fit the
    // box's width.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Base, aqua);
    Memo1->setPalette(memoColours);
    QFont fixedsys;
    fixedsys.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    fixedsys.setStyleHint(QFont::TypeWriter);
    fixedsys.setPixelSize(12);
    Memo1->setFont(fixedsys);
    Memo1->setPlainText(helpText());

    Okbtn = addButton(this, "OK", 266);
    Okbtn->setObjectName(QStringLiteral("Okbtn"));
    copybtn = addButton(this, "Copy", 170);
    copybtn->setObjectName(QStringLiteral("copybtn"));
    connect(Okbtn, &QPushButton::clicked, this, &Tfabout::OkbtnClick);
    connect(copybtn, &QPushButton::clicked, this, &Tfabout::copybtnClick);
    // Tab goes from the text to OK and then Copy, although Copy stands to the left of OK.
    setTabOrder(Memo1, Okbtn);
    setTabOrder(Okbtn, copybtn);

    qtplatform::keepOnScreen(*this, qtplatform::Placement::CentredFirst);
    FormCreate();
}

// The labels were only moved, not sized, so each is fitted to its text after the text is set.
void Tfabout::FormCreate() {
    l0->setText(QStringLiteral("KANVELA ") + version());
    l0->adjustSize();
    l1->setText(QStringLiteral("FREE OF CHARGE - BY THE KANVELA PROJECT"));
    l1->adjustSize();
}

void Tfabout::OkbtnClick() { hide(); }

void Tfabout::copybtnClick() {
    const QString selected = Memo1->textCursor().selectedText();
    // With nothing selected the clipboard keeps what it had.
    if (selected.isEmpty()) return;
    // The text box marks its line breaks as paragraph separators.
    QString text = selected;
    // Lines "a" and "b" selected together reach the clipboard as a, CR, LF, b.
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    QGuiApplication::clipboard()->setText(text);
}
