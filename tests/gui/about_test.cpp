/*
 * Tests the about window through the real forms: its layout, its showing and hiding, its Copy
 * button and its read-only text. The fixture makes the forms afresh for each of its tests, and
 * those that click or type first open the window from the editor's own action. Copying is followed
 * through to a paste into the editor. The last test needs no window and compares the logo's pixels
 * with the glyph atlas.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include "app/aboutlogo.h"
#include "app/aboutwindow.h"
#include "app/editorwindow.h"
#include "app/forms.h"
#include "thai/atlas.h"

namespace {

// The next widget that Tab goes to.
QWidget* nextTabStop(QWidget* widget) {
    // Steps before it looks, so the given widget is not its own answer unless the chain, which is
    // a ring, comes back round to it. Widgets that Tab passes over, such as labels, are in the
    // chain too.
    do widget = widget->nextInFocusChain();
    while (!(widget->focusPolicy() & Qt::TabFocus));
    return widget;
}

// Shows the editor before each test, since the about window is opened from it, and takes all forms
// down afterwards. A window that does not appear in time throws, which keeps the test's body from
// running against it.
struct About : ::testing::Test {
    About() {
        createforms();
        fkanvela->show();
        if (!QTest::qWaitForWindowExposed(fkanvela)) throw std::runtime_error("editor window not shown");
    }
    ~About() override { destroyforms(); }

    // Waits for the window to be active, not just visible, as the tests go on to ask which window
    // is active and to send it input.
    void openAbout() {
        fkanvela->about->trigger();
        if (!QTest::qWaitForWindowActive(fabout)) throw std::runtime_error("about window not active");
    }
    // Selects `count` characters of the text box from line `line`, column 0 on.
    void select(int line, int count) {
        QTextCursor cursor(fabout->Memo1->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, count);
        fabout->Memo1->setTextCursor(cursor);
    }
};

TEST_F(About, LaidOutWithItsCaptionsAndTheHelpAndLicenceText) {
    EXPECT_EQ(fabout->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(fabout->size(), QSize(506, 419));
    // Equal limits mean that the user cannot resize it.
    EXPECT_EQ(fabout->minimumSize(), fabout->maximumSize());
    EXPECT_FALSE(fabout->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(fabout->company->geometry(), QRect(13, 8, 192, 63));
    EXPECT_FALSE(fabout->company->pixmap().isNull());
    EXPECT_EQ(fabout->Memo1->geometry(), QRect(13, 80, 480, 297));
    // The pair of buttons is centred: 170 pixels are left of Copy, and 506 - (266 + 70) = 170
    // right of OK.
    EXPECT_EQ(fabout->copybtn->geometry(), QRect(170, 387, 70, 24));
    EXPECT_EQ(fabout->Okbtn->geometry(), QRect(266, 387, 70, 24));
    EXPECT_EQ(fabout->copybtn->text(), QStringLiteral("Copy"));
    EXPECT_EQ(fabout->Okbtn->text(), QStringLiteral("OK"));
    // Tab goes from the text to OK and then to Copy, though Copy stands to the left of OK.
    EXPECT_EQ(nextTabStop(fabout->Memo1), fabout->Okbtn);
    EXPECT_EQ(nextTabStop(fabout->Okbtn), fabout->copybtn);

    const QString head = QStringLiteral("KANVELA ") + QStringLiteral(KANVELA_VERSION);
    EXPECT_EQ(fabout->l0->text(), head);
    EXPECT_EQ(fabout->l0->pos(), QPoint(225, 13));
    EXPECT_EQ(fabout->l1->pos(), QPoint(225, 52));
    // Holds only if the caption is in capitals already.
    EXPECT_EQ(fabout->l1->text(), fabout->l1->text().toUpper());
    // Both lines fit in the window.
    for (const QLabel* label : {fabout->l0, fabout->l1})
        EXPECT_LE(label->x() + label->fontMetrics().horizontalAdvance(label->text()), fabout->width());

    const QString text = fabout->Memo1->toPlainText();
    EXPECT_TRUE(text.startsWith(head + QLatin1Char('\n')));
    EXPECT_TRUE(text.contains(QLatin1String("GNU General Public")));
    EXPECT_TRUE(text.contains(QLatin1String("either version 3 of the License, or (at your option) any")));
    EXPECT_EQ(fabout->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(fabout->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Every line shows whole, as there is no horizontal scroll bar.
    const QFontMetrics metrics(fabout->Memo1->font());
    // The widest line decides: a longer text or another font fails here, with the line printed,
    // once fewer than 8 pixels of the viewport are left over.
    for (const QString& line : text.split(QLatin1Char('\n')))
        EXPECT_LE(metrics.horizontalAdvance(line), fabout->Memo1->viewport()->width() - 8) << line.toStdString();
}

TEST_F(About, ShownTwiceItIsOneWindowBroughtForward) {
    openAbout();
    // Puts the editor in front, so that the second opening has to bring the about window forward
    // again.
    fkanvela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fkanvela));
    openAbout();
    int abouts = 0;
    // Hidden windows are among the top-level widgets too, so a second instance would be counted
    // even if it never showed.
    for (const QWidget* w : QApplication::topLevelWidgets()) abouts += qobject_cast<const Tfabout*>(w) != nullptr;
    EXPECT_EQ(abouts, 1);
    EXPECT_EQ(QApplication::activeWindow(), fabout);
    EXPECT_FALSE(fabout->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // OK hides it; shown again it keeps its selection.
    select(3, 7);
    QTest::mouseClick(fabout->Okbtn, Qt::LeftButton);
    EXPECT_FALSE(fabout->isVisible());
    openAbout();
    EXPECT_EQ(fabout->Memo1->textCursor().selectedText(), QStringLiteral("KANVELA"));
}

TEST_F(About, CopyPutsOnlyTheSelectionOnTheClipboardWithCrLfBreaks) {
    openAbout();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text tells a clipboard left alone from one that was emptied: with nothing selected,
    // Copy must not touch it.
    clipboard->setText(QStringLiteral("before"));
    QTest::mouseClick(fabout->copybtn, Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));

    const QString first = fabout->Memo1->document()->findBlockByNumber(0).text();
    const QString second = fabout->Memo1->document()->findBlockByNumber(1).text();
    // The break between two blocks counts as one cursor position, hence the 1: lines of 10 and 20
    // characters take 31 steps.
    select(0, int(first.size() + 1 + second.size()));
    QTest::mouseClick(fabout->copybtn, Qt::LeftButton);
    // Qt's selected text has U+2029 for a break, so the CR LF shows that Copy converted it.
    EXPECT_EQ(clipboard->text(), first + QLatin1String("\r\n") + second);
}

TEST_F(About, ACopiedPassagePastesIntoTheEditorWithItsLineBreaks) {
    openAbout();
    select(3, 60);  // the description's first line, its break and part of the next
    QTest::mouseClick(fabout->copybtn, Qt::LeftButton);
    // Exactly two parts mean that the 60 characters cross one line break, which the checks below
    // rely on.
    const QStringList copied = fabout->Memo1->textCursor().selectedText().split(QChar::ParagraphSeparator);
    ASSERT_EQ(copied.size(), 2);

    fkanvela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fkanvela));
    QTest::keyClick(fkanvela, Qt::Key_V, Qt::ControlModifier);
    // Pasted on an empty line, which paste first turns into one space.
    ASSERT_EQ(fkanvela->memo.lines.count(), 2);
    EXPECT_EQ(QString::fromLatin1(fkanvela->memo.lines[0]), copied[0]);
    // The space that stood for the empty line is pushed along by the pasted text and ends up after
    // its last part.
    EXPECT_EQ(QString::fromLatin1(fkanvela->memo.lines[1]), copied[1] + QLatin1Char(' '));
}

TEST_F(About, TheTextTakesNoTyping) {
    openAbout();
    const QString before = fabout->Memo1->toPlainText();
    fabout->Memo1->setFocus();
    QTest::keyClicks(fabout->Memo1, QStringLiteral("xyz"));
    // Keys that edit without typing a character. Return must not press a button either, so the
    // window is still visible at the end.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete}) QTest::keyClick(fabout->Memo1, key);
    EXPECT_EQ(fabout->Memo1->toPlainText(), before);
    EXPECT_TRUE(fabout->isVisible());
}

// The word under the name is drawn from the atlas at twice its size, each glyph pixel a navy or
// white square.
TEST(AboutLogo, ShowsThaiInTheAtlasGlyphsAtScaleTwo) {
    const QImage logo = kanvelaLogo().toImage();
    ASSERT_EQ(logo.size(), QSize(192, 64));
    const thai::GlyphAtlas atlas = thai::GlyphAtlas::builtin();
    int left = 88;
    // The TIS-620 bytes of the word, in reading order. The atlas counts its images from 0xA0, so
    // 0xE4 is image 68.
    for (const int code : {0xE4, 0xB7, 0xC2}) {
        const thai::GlyphImage& glyph = atlas.image(code - 0xA0);
        int wrong = 0;
        // Halving the coordinates maps each 2 by 2 square to one glyph pixel: x of 6 and 7 with y
        // of 4 and 5 all ask for ink(3, 2). The colours are opaque ARGB. Mismatches are counted,
        // so a bad glyph gives one failure and not one for each pixel.
        for (int y = 0; y < 2 * thai::glyphHeight; ++y)
            for (int x = 0; x < 2 * thai::glyphWidth; ++x)
                wrong += logo.pixel(left + x, 30 + y) != (glyph.ink(x / 2, y / 2) ? 0xFF000080u : 0xFFFFFFFFu);
        EXPECT_EQ(wrong, 0) << std::hex << code;
        // The glyphs stand side by side without a gap.
        left += 2 * thai::glyphWidth;
    }
}

}  // namespace
