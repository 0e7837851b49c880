/*
 * Drives the commands that multiply or divide a selected number by the editor's factor, and the
 * one that makes a selected number the new factor. Each test loads a text, selects part of it by
 * line and column, runs a command directly and then looks at the text, the selection and the
 * recorded messages. The factor starts at 40 and lives in the editor, so a change carries over to
 * later commands in the same test. The decimal sign follows the default QLocale at the time of the
 * command, which is why the fixture sets and restores it.
 */
#include <QAction>
#include <QLocale>

#include <functional>

#include <gtest/gtest.h>

#include "qstringprinter.h"
#include "recordingeditor.h"

namespace {

using Command = void (Tfkanvela::*)();
constexpr Command Multiply = &Tfkanvela::MultiplywithClick;
constexpr Command Divide = &Tfkanvela::DividebyClick;

// A number put in the document and selected, the way the keyboard selects.
struct Conversion : ::testing::Test {
    // Initialised before the constructor body changes the default, so it holds the locale to put
    // back.
    QLocale previous;
    ShownEditor shown;
    Tfkanvela& editor = shown.editor;
    engine::tm& memo = editor.memo;
    FakeDialogs& dialogs = shown.dialogs;

    Conversion() { QLocale::setDefault(QLocale::c()); }
    ~Conversion() override { QLocale::setDefault(previous); }

    // marksaved() comes last, so that a modified() seen later stems from the command under test
    // and not from loading.
    void load(const std::string& text) {
        memo.newtext();
        memo.lines.setText(text);
        memo.marksaved();
    }
    // The first position becomes the anchor and the second the moving end. Equal positions give a
    // selection that exists but is empty.
    void select(int l1, int c1, int l2, int c2) {
        memo.gotopos(l1, c1);
        memo.selstart();
        memo.gotopos(l2, c2);
        memo.selextend();
    }
    // The end column is the length of the number, which leaves the line break outside the
    // selection.
    void selectAll(const std::string& number) {
        load(number + "\r\n");
        select(0, 0, 0, int(number.size()));
    }
};

TEST_F(Conversion, ReplacesTheSelectedNumberOrChangesNothing) {
    struct Case {
        const char* what;
        std::string text;
        int l1, c1, l2, c2;  // l1 < 0: nothing selected
        Command command;
        QLocale::Language locale;  // C: ".", German: ","
        std::string result;        // the whole text afterwards
        const char* message;       // nullptr when none
    };
    const Case cases[] = {
        {"multiply", "2.5\r\n", 0, 0, 0, 3, Multiply, QLocale::C, "100.00\r\n", nullptr},
        {"divide, in the middle of a line", "a 100 b\r\n", 0, 2, 0, 5, Divide, QLocale::C, "a 2.50 b\r\n", nullptr},
        {"comma under point", "1,5\r\n", 0, 0, 0, 3, Multiply, QLocale::C, "1,5\r\n", "error"},
        {"comma under comma", "1,5\r\n", 0, 0, 0, 3, Multiply, QLocale::German, "60,00\r\n", nullptr},
        {"space before goes with it", "x 2.5\r\n", 0, 1, 0, 5, Multiply, QLocale::C, "x100.00\r\n", nullptr},
        {"exponent", "1.5e2\r\n", 0, 0, 0, 5, Divide, QLocale::C, "3.75\r\n", nullptr},
        {"halves away from zero", "-107\r\n", 0, 0, 0, 4, Divide, QLocale::C, "-2.68\r\n", nullptr},
        {"Thai digits", "\xF2\xF5\r\n", 0, 0, 0, 2, Multiply, QLocale::C, "\xF2\xF5\r\n", "error"},
        {"overflow", "1e4932\r\n", 0, 0, 0, 6, Multiply, QLocale::C, "1e4932\r\n", "error"},
        {"nothing selected", "2.5\r\n", -1, 0, 0, 0, Multiply, QLocale::C, "2.5\r\n", "Select a number"},
        {"empty selection", "2.5\r\n", 0, 1, 0, 1, Divide, QLocale::C, "2.5\r\n", "Select a number"},
        {"over two lines", "2.5\r\n3\r\n", 0, 0, 1, 1, Multiply, QLocale::C, "2.5\r\n3\r\n", "Select a number"},
        // The line break goes with the selection: the next line follows the result.
        {"to column 0 of the next line", "2.5\r\nnext\r\n", 0, 0, 1, 0, Multiply, QLocale::C, "100.00next\r\n",
         nullptr},
    };
    // With factor 40, 2.5 becomes 100.00 and 1.5e2 divided gives 3.75. -107 / 40 is -2.675, which
    // rounds to -2.68. 1e4932 can still be read as an extended long double, whose limit is about
    // 1.19e4932, but 40 times that number cannot be held, so the text stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLocale::setDefault(QLocale(c.locale));
        load(c.text);
        if (c.l1 >= 0) select(c.l1, c.c1, c.l2, c.c2);
        // Taken before the command, because a refused conversion must leave the selection exactly
        // as it was, including the case where there was none.
        const bool hadSelection = memo.hassel;
        const auto anchor = std::pair(memo.selanchorpos, memo.selendpos);
        // Assigning to the referenced object empties its records in place, so messages of the
        // previous case do not count here.
        dialogs = FakeDialogs();

        std::invoke(c.command, editor);

        EXPECT_EQ(memo.lines.text(), c.result);
        EXPECT_EQ(dialogs.messages, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        if (c.message) {
            EXPECT_FALSE(memo.modified());
            EXPECT_EQ(memo.hassel, hadSelection);
            EXPECT_EQ(std::pair(memo.selanchorpos, memo.selendpos), anchor);
        } else {
            EXPECT_TRUE(memo.modified());
            EXPECT_FALSE(memo.hassel);
            EXPECT_EQ(memo.curline, c.l1);
            // The cursor ends up where the replaced selection began: for columns 1 to 5 of "x 2.5"
            // that is column 1, right after the x.
            EXPECT_EQ(memo.curcol, std::min(c.c1, c.c2));
        }
    }
}

// The captions show the number as selected; the selection stays for converting it at once.
TEST_F(Conversion, ChangeFactorTakesTheSelectedNumber) {
    load("x 35.5\r\n");
    // Columns 1 to 6 cover " 35.5" with its leading space. The captions keep that space, hence the
    // two blanks before the number.
    select(0, 1, 0, 6);
    editor.ChangeFactorDivisorClick();
    EXPECT_EQ(editor.factor, 35.5L);
    EXPECT_EQ(editor.Multiplywith->text(), QStringLiteral("&Multiply with  35.5"));
    EXPECT_EQ(editor.Divideby->text(), QStringLiteral("&Divide by  35.5"));
    EXPECT_EQ(memo.lines.text(), "x 35.5\r\n");
    EXPECT_FALSE(memo.modified());
    EXPECT_EQ(memo.seltext(), " 35.5");
    editor.MultiplywithClick();
    // 35.5 * 35.5 = 1260.25; the selected space is replaced together with the number, so the
    // result touches the x.
    EXPECT_EQ(memo.lines.text(), "x1260.25\r\n");

    selectAll("71");
    editor.DividebyClick();
    EXPECT_EQ(memo.lines.text(), "2.00\r\n");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Conversion, FactorZeroMultipliesButDoesNotDivide) {
    selectAll("0");
    editor.ChangeFactorDivisorClick();
    EXPECT_EQ(editor.factor, 0.0L);
    EXPECT_EQ(editor.Divideby->text(), QStringLiteral("&Divide by 0"));

    selectAll("12");
    editor.DividebyClick();
    EXPECT_EQ(dialogs.messages, QStringList{"error"});
    EXPECT_EQ(memo.lines.text(), "12\r\n");
    EXPECT_EQ(memo.seltext(), "12");
    // The refused division left "12" selected, so this works on the same selection: 12 * 0 gives
    // 0.00.
    editor.MultiplywithClick();
    EXPECT_EQ(memo.lines.text(), "0.00\r\n");
}

TEST_F(Conversion, ChangeFactorRefusesWhatIsNoNumber) {
    const struct {
        std::string text;
        int c2;
        const char* message;
    } cases[] = {{"abc", 3, "error"}, {"1e5000", 6, "error"}, {"5", 0, "Select a number"}};
    // One editor serves all cases, so the factor 40 at the end of each also shows that no earlier
    // refusal changed it. The end column 0 of the last case makes an empty selection.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        load(c.text + "\r\n");
        select(0, 0, 0, c.c2);
        dialogs = FakeDialogs();
        editor.ChangeFactorDivisorClick();
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
        EXPECT_EQ(editor.factor, 40.0L);
        EXPECT_EQ(editor.Multiplywith->text(), QStringLiteral("&Multiply with 40"));
        EXPECT_EQ(editor.Divideby->text(), QStringLiteral("&Divide by 40"));
    }
}

}  // namespace
