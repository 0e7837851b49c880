/*
 * Tests the real dialogs by driving them as a user would. Showing a dialog blocks its caller, so a
 * test first registers an action with whenModal and then makes the call; a timer runs the action
 * inside the dialog's own event loop, and the test checks what the call returned. The Boxes
 * fixture covers the question box, messages, printing, files and line numbers, while one separate
 * test goes from the print dialog to the pages of a PDF file. The setup of file dialogs is checked
 * without showing them.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "app/editorwindow.h"
#include "app/gotolinedialog.h"
#include "app/messagebox.h"
#include "app/printcommand.h"
#include "app/qtdialogs.h"
#include "pdfpage.h"
#include "qstringprinter.h"
#include "qt/qtprinter.h"
#include "recordingeditor.h"
#include "tempdir.h"

namespace {

// Acts on the modal window as soon as it is up; closes it by force if the action left it open,
// so that a failing check cannot leave the test waiting.
void whenModal(std::function<void(QWidget*)> act) {
    // The timer has no parent and outlives this function, so it deletes itself once it has found a
    // window.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // No window is up yet, so the timer keeps running and looks again 5 ms later.
        if (!modal) return;
        // Stopped before the action runs, because an action may open another dialog with an event
        // loop of its own, in which this timer would fire again.
        timer->stop();
        // Deletion is put off, since the timer is still in the middle of emitting its signal.
        timer->deleteLater();
        act(modal);
        // This closes whichever dialog is active now, not necessarily the one acted on. After a
        // nested whenModal has closed its inner window, the outer dialog is the active one and is
        // ended here too.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(-1);
    });
    timer->start(5);
}

// Without an installed printer the print dialog comes after a warning, which is answered first.
void whenPrintDialog(std::function<void(QWidget*)> act) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) return whenModal(act);
    whenModal([act](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // An ASSERT leaves only this lambda and not the test. whenModal then closes the window, so
        // the blocked call still returns.
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), "No printer is installed. You can still print to a PDF file.");
        // Registered before the box is accepted, because the print dialog comes up after that and
        // blocks. No events are handled between these two lines, so the new timer cannot mistake
        // the warning for the print dialog.
        whenModal(act);
        box->accept();
    });
}

// dialogs is built from the window and the box, so it has to stay the last member.
struct Boxes : ::testing::Test {
    Tfkanvela window;
    Tfmsgbox box;
    QtDialogs dialogs{window, box};
};

TEST_F(Boxes, QuestionBoxLayout) {
    EXPECT_EQ(box.windowTitle(), "KANVELA");
    // Equal minimum and maximum sizes make the box impossible to resize.
    EXPECT_EQ(box.minimumSize(), QSize(252, 75));
    EXPECT_EQ(box.maximumSize(), QSize(252, 75));
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(box.font().pixelSize(), 11);

    EXPECT_EQ(box.Image1->geometry(), QRect(4, 5, 32, 32));
    const QImage picture = box.Image1->pixmap().toImage();
    EXPECT_EQ(picture.size(), QSize(32, 32));
    // The colours are 0xAARRGGBB with full alpha. The samples go down one column of the picture:
    // stroke at row 10, ground in the gap at row 23, dot at row 26.
    EXPECT_EQ(picture.pixel(0, 0), 0xFFFFFF00u);   // yellow ground
    EXPECT_EQ(picture.pixel(15, 10), 0xFF0000FFu);  // the blue stroke
    EXPECT_EQ(picture.pixel(15, 26), 0xFF0000FFu);  // and its dot
    EXPECT_EQ(picture.pixel(15, 23), 0xFFFFFF00u);
    EXPECT_EQ(box.Label1->geometry(), QRect(45, 10, 200, 20));

    struct Button {
        QPushButton* button;
        const char* caption;
        int left;
    };
    // The buttons are 75 wide with gaps of 10, which gives left edges of 4, 4 + 85 = 89 and 89 +
    // 85 = 174. The last one ends at 249, inside the width of 252.
    const Button buttons[] = {{box.btnyes, "yes", 4}, {box.btnno, "no", 89}, {box.btncancel, "cancel", 174}};
    for (const Button& b : buttons) {
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->geometry(), QRect(b.left, 44, 75, 26));
        // With no default button, Enter belongs to the button that has the focus.
        EXPECT_FALSE(b.button->isDefault());
    }
    // Tab goes yes, no, cancel.
    EXPECT_EQ(box.btnyes->nextInFocusChain(), box.btnno);
    EXPECT_EQ(box.btnno->nextInFocusChain(), box.btncancel);
}

// The same box is shown again for every case, so it must come up ready for use each time and be
// hidden after each answer.
TEST_F(Boxes, QuestionAnswers) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> act;
        int answer;
    };
    const Case cases[] = {
        {"Enter presses yes, which has the focus",
         [this](QWidget* modal) {
             EXPECT_EQ(modal, &box);
             EXPECT_EQ(box.Label1->text(), "Save it?");
             EXPECT_EQ(QApplication::focusWidget(), box.btnyes);
             const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
             // One pixel of difference is allowed, since centres are rounded to whole pixels.
             EXPECT_LE((box.frameGeometry().center() - screen.center()).manhattanLength(), 1);
             QTest::keyClick(box.btnyes, Qt::Key_Return);
         },
         Dialogs::Yes},
        {"no", [this](QWidget*) { box.btnno->click(); }, Dialogs::No},
        {"Space presses the focused button", [this](QWidget*) {
             // The focus is moved away from yes first, so that a box which always took Space as
             // yes would fail.
             box.btncancel->setFocus();
             QTest::keyClick(box.btncancel, Qt::Key_Space);
         }, Dialogs::Cancel},
        {"Escape does nothing; closing answers cancel",
         [this](QWidget*) {
             // Escape is sent to the box and also to the focused button, because a button passes
             // keys it does not use on to its parent. QDialog would normally close on it.
             QTest::keyClick(&box, Qt::Key_Escape);
             QTest::keyClick(box.btnyes, Qt::Key_Escape);
             EXPECT_TRUE(box.isVisible());
             box.close();
         },
         Dialogs::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This has to come before ask, which does not return until the box is answered.
        whenModal(c.act);
        EXPECT_EQ(dialogs.ask(QStringLiteral("Save it?")), c.answer);
        EXPECT_FALSE(box.isVisible());
    }
}

// The three kinds of message differ in their icon alone; title, text and the single OK button are
// checked alike through a pointer to the method.
TEST_F(Boxes, MessagesAreTitledWithTheApplicationTitle) {
    window.apptitle = QStringLiteral("x.txt-KANVELA");
    struct Case {
        void (QtDialogs::*show)(const QString&);
        QMessageBox::Icon icon;
    };
    const Case cases[] = {{&QtDialogs::message, QMessageBox::NoIcon},
                          {&QtDialogs::fileError, QMessageBox::Critical},
                          {&QtDialogs::warning, QMessageBox::Warning}};
    for (const Case& c : cases) {
        whenModal([&](QWidget* modal) {
            // This box is the message box just opened and hides the fixture's member of the same
            // name.
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), "x.txt-KANVELA");
            EXPECT_EQ(box->text(), "Cannot open /x/y.txt: No such file or directory");
            EXPECT_EQ(box->icon(), c.icon);
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->standardButton(box->buttons()[0]), QMessageBox::Ok);
            box->buttons()[0]->click();
        });
        (dialogs.*c.show)(QStringLiteral("Cannot open /x/y.txt: No such file or directory"));
    }
}

// What the print dialog's range box shows once its options are open, as a user reads it.
QString shownRangeChoices(QPrintDialog& dialog) {
    // The range box stays hidden until the options are unfolded, so the button is clicked first.
    // It is found by its English caption.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QLatin1String("&Options >>")) button->click();
    auto* range = dialog.findChild<QGroupBox*>(QStringLiteral("gbPrintRange"));
    if (!range || !range->isVisible()) return QStringLiteral("no range box");
    QStringList shown;
    for (QWidget* w : range->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) shown << button->text();
        else if (auto* label = qobject_cast<QLabel*>(w)) shown << label->text();
        else shown << QString::fromLatin1(w->metaObject()->className());
    }
    return shown.join(QLatin1String(", "));
}

TEST_F(Boxes, PrintDialogOffersTheWholeTextOrTheSelectionOnly) {
    // No page numbers are offered, also where Qt would show its page range for the printer queue.
    for (const auto& [choice, range] : {std::pair("printSelection", PrintRange::Selection),
                                        std::pair("printAll", PrintRange::All)}) {
        // The structured binding is copied into a capture of its own, as C++17 does not let a
        // lambda capture the binding itself.
        whenPrintDialog([choice = choice](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            ASSERT_TRUE(dialog);
            EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
            EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
            EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintCurrentPage));
            EXPECT_EQ(shownRangeChoices(*dialog), "Print all, Selection");
            auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(choice));
            ASSERT_TRUE(button);
            button->click();
            dialog->accept();
        });
        EXPECT_EQ(dialogs.print(), range);
    }
    // Rejecting the dialog must give no range at all, which the caller can tell apart from both
    // choices.
    whenPrintDialog([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(dialogs.print(), std::nullopt);
}

// Chooses the PDF file, which Qt lists last, as the printer.
void choosePdfFile(QPrintDialog& dialog) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_TRUE(printers);
    // The entry is picked by position, and the check of the output format below proves that it was
    // the PDF entry.
    printers->setCurrentIndex(printers->count() - 1);
    ASSERT_EQ(dialog.printer()->outputFormat(), QPrinter::PdfFormat);
}

TEST_F(Boxes, PrintPropertiesOfAPdfFileOfferNoJobOptionsOfAQueue) {
    whenPrintDialog([](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_TRUE(dialog);
        choosePdfFile(*dialog);
        auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_TRUE(properties);
        QStringList shown;
        // Registered before the click on the properties button, because that click returns only
        // when the properties window has closed.
        whenModal([&shown](QWidget* window) {
            // Hidden tabs are left out and disabled ones marked, so the expected text says which
            // tabs a user sees and which of those can be opened.
            for (auto* tabs : window->findChildren<QTabWidget*>())
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->isTabVisible(i)) shown << tabs->tabText(i) + (tabs->isTabEnabled(i) ? "" : " (off)");
            qobject_cast<QDialog*>(window)->reject();
        });
        properties->click();
        EXPECT_EQ(shown.join(QLatin1String(", ")), "Page, Advanced (off)");
    });
    // The action never accepts the print dialog. whenModal ends it with done(-1), which counts as
    // not accepted, so no range comes back.
    EXPECT_EQ(dialogs.print(), std::nullopt);
}

// The whole way from the dialog, as a user fills it in, to the printed file.
TEST(PrintDialogChoices, TheFileHoldsTheCopiesInTheOrderShown) {
    ShownEditor shown;
    Tfmsgbox box;
    QtDialogs dialogs(shown.editor, box);
    shown.editor.dialogs = &dialogs;
    // The printer wraps the very device that the dialog changes. This is how copies, order and
    // file name get from the dialog into the job.
    qtplatform::QtPrinter printer(dialogs.printer());
    connectprinting(shown.editor, printer);
    shown.editor.memo.lines.setText(numberedLines(70));
    QTemporaryDir dir;

    auto printWith = [&](const QString& file, int copies, bool collate, bool reverse) {
        // Capturing the parameters by reference works because PrintselClick below does not return
        // before the dialog has been answered.
        whenPrintDialog([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            ASSERT_TRUE(dialog);
            choosePdfFile(*dialog);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* count = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
            auto* collated = dialog->findChild<QCheckBox*>(QStringLiteral("collate"));
            auto* reversed = dialog->findChild<QCheckBox*>(QStringLiteral("reverse"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            // All the widgets are looked up by the object names Qt gives them. If one is not
            // found, the action stops here before it would use a null pointer.
            ASSERT_TRUE(name && count && collated && reversed && buttons);
            name->setText(file);
            count->setValue(copies);
            collated->setChecked(collate);
            reversed->setChecked(reverse);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        shown.editor.PrintselClick();
    };
    const QString plain = dir.filePath(QStringLiteral("plain.pdf")), copies = dir.filePath(QStringLiteral("copies.pdf"));
    printWith(plain, 1, true, false);
    // Makes sure that the plain file has three different pages; otherwise page numbers found by
    // comparing images would mean nothing.
    ASSERT_EQ(pageOrder(plain, plain), "1 2 3");
    printWith(copies, 2, false, true);
    // Two uncollated copies in reverse print page 3 twice, then page 2 twice, then page 1 twice.
    EXPECT_EQ(pageOrder(copies, plain), "3 3 2 2 1 1");
}

// Labels and patterns alternate, separated by bars, so these eight parts make four filters.
const QString filter = QStringLiteral("Textfiles|*.txt|Dictionaries|*.dic|Documents|*.doc|All files|*.*");

TEST(FileDialogSetup, FollowsTheRequest) {
    // The pattern *.* turns into a plain *, since in Qt's matching *.* would leave out names
    // without a dot.
    EXPECT_EQ(nameFilters(filter), (QStringList{"Textfiles (*.txt)", "Dictionaries (*.dic)", "Documents (*.doc)",
                                                "All files (*)"}));
    QFileDialog save;
    save.setAcceptMode(QFileDialog::AcceptSave);
    // The filter index counts from 1, so 2 selects the dictionaries. The last value asks for a
    // question before overwriting, which the check of DontConfirmOverwrite below sees the other
    // way round.
    prepareFileDialog(save, {"Save file as", filter, 2, "noname.txt", "txt", true});
    EXPECT_EQ(save.windowTitle(), "Save file as");
    EXPECT_EQ(save.nameFilters(), nameFilters(filter));
    EXPECT_EQ(save.selectedNameFilter(), "Dictionaries (*.dic)");
    EXPECT_EQ(save.defaultSuffix(), "txt");
    EXPECT_FALSE(save.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(QFileInfo(save.selectedFiles().value(0)).fileName(), "noname.txt");

    QFileDialog open;
    // Here the name is a pattern rather than a file, and no suffix is given.
    prepareFileDialog(open, {"Open file", filter, 1, "*.txt", "", false});
    EXPECT_EQ(open.selectedNameFilter(), "Textfiles (*.txt)");
    EXPECT_TRUE(open.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(open.defaultSuffix().isEmpty());
    // The pattern is not offered as a file name.
    for (const QString& f : open.selectedFiles()) EXPECT_FALSE(f.contains(u'*')) << f.toStdString();
}

TEST_F(Boxes, FileDialogsGiveTheChosenPath) {
    TemporaryCurrentDir dir;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->windowTitle(), "Save file as");
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept is protected
    });
    // A name typed without an extension gets the default one.
    EXPECT_EQ(dialogs.saveFile({"Save file as", filter, 1, dir.path("story"), "txt", true}), dir.path("story.txt"));

    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        // Names a file that is not there. A dialog limited to existing files would refuse it and
        // stay open instead of returning the path.
        dialog->selectFile(dir.path("absent.txt"));
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept is protected
    });
    // Opening takes a name that does not exist; the load then reports it.
    EXPECT_EQ(dialogs.openFile({"Open file", filter, 1, "*.txt", "", false}), dir.path("absent.txt"));

    // A rejected dialog gives no path, which differs from an empty one.
    whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(dialogs.openFile({"Open file", filter, 1, "*.txt", "", false}), std::nullopt);
}

TEST_F(Boxes, GoToLineGivesTheNumberTypedOverTheCurrentOne) {
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<GoToLineDialog*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->parentWidget(), &window);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(dialog->frameGeometry()));
        EXPECT_EQ(dialog->field->text(), "3");
        // The keys go in without clearing the field, so the old number has to be selected when the
        // dialog opens. Otherwise the 3 would remain among the typed digits and the result would
        // not be 250.
        QTest::keyClicks(dialog->field, "250");
        QTest::keyClick(dialog->field, Qt::Key_Return);
    });
    // The result is the number as typed: 250 comes back although the second argument is 40, so
    // whoever calls this has to deal with a number beyond it.
    EXPECT_EQ(dialogs.goToLine(3, 40), 250);

    // Escape closes this dialog without a number, unlike the question box, which ignores that key.
    whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.goToLine(3, 40), std::nullopt);
}

}  // namespace
