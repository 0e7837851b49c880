/*
 * Offers Thai characters as picture buttons and types the one struck. Moving the mouse over a
 * letter tile refills a bar of up to eight choices, while a second pad shows the other characters
 * permanently. Both kinds of button end in toolbar2btnMouseDown, which turns the image index back
 * into a character code. Keys pressed here pass through event() to the two key handlers. Text is
 * reached through the global fkanvela, and nothing is typed while that is null. The pads are built
 * first, then FormCreate loads the pictures and sets the window's height.
 */
#include "app/virtualkeyboard.h"
#include "app/dialogfont.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>

#include "app/editorwindow.h"
#include "app/findfield.h"
#include "app/findwindow.h"
#include "app/forms.h"
#include "app/icons.h"
#include "app/virtualkeyboardbar.h"
#include "app/virtualkeyboardkeys.h"
#include "qt/bitmapimage.h"
#include "qt/keyrouting.h"
#include "qt/screenfit.h"
#include "qt/windowview.h"
#include "thai/glyphbitmap.h"
#include "thai/keytables.h"

namespace {

constexpr int clientWidth = 527;
constexpr int letterPadHeight = 52;
// The bar's two-pixel edge and four rows of 24 end at 98, so the fourth row fits; PictureBar hides
// a row that does not.
constexpr int keyboardPadHeight = 100;  // four rows of buttons
constexpr int tileLeft = 12, tileTop = 1, tileWidth = 21, tileHeight = 22;
// Room for one row only: the first ends at 2 + 24 = 26, while a second would end at 50, past 28,
// and is hidden. The choices rely on this to disappear.
constexpr int choiceBarLeft = 1, choiceBarTop = 23, choiceBarHeight = 28;
constexpr int choiceWidth = 21, choiceHeight = 24;
constexpr int padKeySize = 24;
constexpr int padSeparatorWidth = 8;
// The position of a letter here is its tile's index and gives its left edge; the count must match
// the size of tiles.
constexpr char tileLetters[] = "ABCDEFGHIJKLMNOPRSTUWXYZ";

// Made without a parent; the bar it is added to becomes its parent and so its owner.
QWidget* spacer(const QString& name, int width, int height) {
    auto* widget = new QWidget;
    widget->setObjectName(name);
    widget->resize(width, height);
    return widget;
}

// The tile whose left edge the choices start under: the long rows start further left, so that
// they end inside the window.
char choicesUnder(char letter) {
    // Tile T starts at 12 + 18 * 21 = 390, from where eight choices would run to 558, past the
    // window's 527. Starting under R, at 348, they end at 516.
    switch (letter) {
    case 'T': return 'R';
    case 'X': return 'S';
    case 'Z': return 'T';
    default: return letter;
    }
}

}  // namespace

TFthaivk::TFthaivk() {
    setObjectName(QStringLiteral("Fthaivk"));
    setWindowTitle(QStringLiteral("Thai virtual keyboard"));
    // A fixed size and only the close box: no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowIcon(thaiIcon());
    setFont(dialogFont());
    // Closing the editor ends the program, whether or not this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The window takes every key itself: none of its controls takes the keyboard.
    setFocusPolicy(Qt::StrongFocus);

    menu = new QMenuBar(this);
    menu->setNativeMenuBar(false);
    menu->setFocusPolicy(Qt::NoFocus);
    Switch1 = menu->addAction(QStringLiteral("&Switch"));
    Switch1->setObjectName(QStringLiteral("Switch1"));
    connect(Switch1, &QAction::triggered, this, &TFthaivk::Switch1Click);

    // FormCreate needs both pads to exist, since it arranges the first bar and adds up the heights
    // of the two.
    buildLetterPad();
    buildKeyboardPad();
    FormCreate();
    qtplatform::keepOnScreen(*this, qtplatform::Placement::CentredFirst);
}

void TFthaivk::buildLetterPad() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->resize(clientWidth, letterPadHeight);
    QFont fixedsys;
    fixedsys.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    fixedsys.setStyleHint(QFont::TypeWriter);
    fixedsys.setBold(true);
    fixedsys.setPixelSize(13);
    for (int n = 0; n < int(tiles.size()); ++n) {
        const QChar letter = QLatin1Char(tileLetters[n]);
        auto* label = new QLabel(letter, Panel1);
        label->setObjectName(QStringLiteral("StaticText") + letter.toLower());
        label->setGeometry(tileLeft + tileWidth * n, tileTop, tileWidth, tileHeight);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(fixedsys);
        // Without tracking, Qt sends moves only while a button is held, and hovering would not
        // change the choices.
        label->setMouseTracking(true);
        label->installEventFilter(this);
        tiles[std::size_t(n)] = label;
    }

    ToolBar1 = new PictureBar(choiceHeight, Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(choiceBarLeft, choiceBarTop, clientWidth - choiceBarLeft, choiceBarHeight);
    tb2sep = spacer(QStringLiteral("tb2sep"), 12, choiceHeight);
    ToolBar1->add(tb2sep);
    for (int k = 0; k < int(choices.size()); ++k) {
        PictureButton* button = pictureButton(0, ToolBar1);
        button->setObjectName(QStringLiteral("ToolButton%1").arg(k + 1));
        button->resize(choiceWidth, choiceHeight);
        ToolBar1->add(button);
        choices[std::size_t(k)] = button;
    }
    auto* statusBar = new QFrame;
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar->resize(8, choiceHeight);
    ToolBar1->add(statusBar);
}

void TFthaivk::buildKeyboardPad() {
    ToolBar2 = new PictureBar(padKeySize, this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->resize(clientWidth, keyboardPadHeight);
    for (const auto row : padRows()) {
        // Ends up as the last item of the row, the one marked to wrap. A row must not be empty,
        // because setWrap throws for a widget that is not in the bar.
        QWidget* item = nullptr;
        for (const PadKey& key : row) {
            if (key.separator()) {
                item = spacer(QString::fromLatin1(key.hint), padSeparatorWidth, padKeySize);
            } else {
                // Pictures are numbered from code 0xA0, so ko kai, 0xA1, shows picture 1.
                PictureButton* button = pictureButton(key.code - 0xA0, ToolBar2);
                button->setObjectName(padKeyName(key));
                button->setToolTip(QString::fromLatin1(key.hint));
                button->setAccessibleDescription(button->toolTip());
                button->resize(padKeySize, padKeySize);
                padButtons.append(button);
                item = button;
            }
            ToolBar2->add(item);
        }
        ToolBar2->setWrap(item, true);
    }
    ToolBar2->arrange();
}

PictureButton* TFthaivk::pictureButton(int imageIndex, QWidget* parent) {
    // The button keeps a reference to buttonicons, which is still empty here and is filled by
    // FormCreate.
    auto* button = new PictureButton(buttonicons, imageIndex, parent);
    // The button itself is passed, not its code, so a choice button types whatever character it
    // shows when struck.
    connect(button, &PictureButton::struck, this, [this, button] {
        activateWindow();
        toolbar2btnMouseDown(button);
    });
    return button;
}

void TFthaivk::FormCreate() {
    // The three lists grow in step, so one index finds the same glyph in each. A second call would
    // append them all again.
    atlas = thai::GlyphAtlas::builtin();
    for (int i = 0; i < atlas.count(); ++i) {
        const platform::Bitmap glyph = thai::glyphBitmap(atlas.image(i));
        ImageList1.append(qtplatform::bitmapImage(glyph));
        Thaiimage.append(qtplatform::bitmapImage(glyph, platform::clWhite));
        buttonicons.append(QIcon(QPixmap::fromImage(Thaiimage.back())));
    }
    // Wrapping straight after the spacer puts every choice in the hidden second row, so the bar
    // looks empty until the mouse first moves over a tile.
    ToolBar1->setWrap(tb2sep, true);
    ToolBar1->arrange();
    setClientHeight(Panel1->height() + ToolBar2->height());
}

// Null for a letter without a tile, such as Q. The one caller does not test for it, so
// choicesUnder must map to letters that have tiles.
QLabel* TFthaivk::tile(char letter) const {
    for (QLabel* t : tiles)
        if (t->text() == QLatin1Char(letter)) return t;
    return nullptr;
}

void TFthaivk::StaticTextMouseMove(const QLabel* sender) {
    const char letter = sender->text().at(0).toLatin1();
    // Undoes the wrap set by FormCreate, which would keep the choices hidden.
    ToolBar1->setWrap(tb2sep, false);
    // Index 0 means no character. With three offered, the third button wraps and the fourth and
    // later ones drop out of sight.
    for (int k = 1; k <= 8; ++k) choices[std::size_t(k - 1)]->setImageIndex(thai::azchoice(letter, k) - 0xA0);
    // The buttons after the last offered character go to the hidden second row.
    for (int k = 1; k <= 7; ++k) ToolBar1->setWrap(choices[std::size_t(k - 1)], choices[std::size_t(k)]->imageIndex() == 0);
    // The spacer's width is what pushes the choices under the tile, so it has to be set before
    // arrange() places them.
    tb2sep->resize(tile(choicesUnder(letter))->x(), tb2sep->height());
    ToolBar1->arrange();
}

// Into the Find and Replace window's field when that window, not the editor, was active last.
void TFthaivk::toolbar2btnMouseDown(const PictureButton* button) {
    if (!fkanvela) return;
    const auto code = std::uint8_t(button->imageIndex() + 0xA0);
    if (FindField* field = fkanvela->findwindow ? fkanvela->findwindow->typingfield() : nullptr) {
        field->typechar(code);
        return;
    }
    fkanvela->memo.typechar(code);
    fkanvela->view()->refresh();
}

// Keys act on the editor's text. Tab reaches no handler of this window, press or release.
void TFthaivk::FormKeyDown(std::uint16_t& key, platform::ShiftState shift) {
    if (!fkanvela) return;
    fkanvela->memo.azcancel();
    fkanvela->memo.keydown(key, shift);
    fkanvela->view()->refresh();
}

// Keys typed here are typed as they come: neither the Thai layout nor Thai on A..Z applies.
void TFthaivk::FormKeyPress(std::uint8_t& key) {
    choices[0]->setImageIndex(3);
    if (!fkanvela) return;
    fkanvela->memo.typechar(key);
    fkanvela->view()->refresh();
}

void TFthaivk::Switch1Click() {
    // Each click takes the next of four states: both pads, letters only, neither, keyboard only,
    // then both again. isHidden() is asked because isVisible() is also false for the pads of a
    // window not yet shown.
    const bool letterPad = !Panel1->isHidden(), keyboardPad = !ToolBar2->isHidden();
    if (letterPad == keyboardPad)
        ToolBar2->setVisible(!keyboardPad);
    else
        Panel1->setVisible(!letterPad);
    setClientHeight((Panel1->isHidden() ? 0 : Panel1->height()) + (ToolBar2->isHidden() ? 0 : ToolBar2->height()));
}

int TFthaivk::clientHeight() const { return height() - menu->height(); }

// The pads stack from the top under the menu bar, leaving out a hidden one.
void TFthaivk::setClientHeight(int height) {
    // Taken from the size hint because the menu bar gets its geometry only on the next line;
    // clientHeight() later subtracts that same height.
    const int menuHeight = menu->sizeHint().height();
    menu->setGeometry(0, 0, clientWidth, menuHeight);
    Panel1->move(0, menuHeight);
    ToolBar2->move(0, menuHeight + (Panel1->isHidden() ? 0 : Panel1->height()));
    setFixedSize(clientWidth, menuHeight + height);
}

bool TFthaivk::event(QEvent* event) {
    if (qtplatform::routeKey(event, *this)) return true;
    return QWidget::event(event);
}

bool TFthaivk::eventFilter(QObject* watched, QEvent* event) {
    // The move is only observed: the label still receives it afterwards.
    if (event->type() == QEvent::MouseMove)
        if (auto* label = qobject_cast<QLabel*>(watched)) StaticTextMouseMove(label);
    return QWidget::eventFilter(watched, event);
}

// Being shown makes it the active window, so that the keys typed next come here.
void TFthaivk::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activateWindow();
}
