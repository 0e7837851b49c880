/*
 * Checks SystemClipboard from both sides: what its setText() puts on the desktop clipboard, and
 * what text() and hasText() make of data that was placed there directly. A copy publishes two
 * forms, the raw TIS-620 bytes under a type of their own and a Unicode text. On reading, the raw
 * bytes win, and plain text is converted only when they are absent.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include "qstringprinter.h"
#include "qt/systemclipboard.h"

namespace {

using qtplatform::SystemClipboard;

QClipboard& desktop() { return *QGuiApplication::clipboard(); }

TEST(SystemClipboard, CopyPublishesTheBytesAndTheUnicodeText) {
    SystemClipboard clipboard;
    clipboard.setText("a\xA1\xD4\xE8\r\nb\xFF \x93\x85\x94\x81");
    const QMimeData* data = desktop().mimeData();
    // Stops the test here on null, since the next checks dereference the pointer.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data(SystemClipboard::tis620Type), QByteArray("a\xA1\xD4\xE8\r\nb\xFF \x93\x85\x94\x81"));
    // Windows' punctuation as what it is; bytes without a character as U+FFFD.
    EXPECT_EQ(data->text(), QString::fromUtf8("a\u0E01\u0E34\u0E48\r\nb\uFFFD \u201C\u2026\u201D\uFFFD"));
    EXPECT_TRUE(clipboard.hasText());
    // The exact bytes come back, also those that have no Unicode character.
    EXPECT_EQ(clipboard.text(), "a\xA1\xD4\xE8\r\nb\xFF \x93\x85\x94\x81");
}

TEST(SystemClipboard, PasteOfOtherProgramsTextConvertsItToTis620) {
    SystemClipboard clipboard;
    struct Case {
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {QString::fromUtf8("\u0E01\u0E32 x\r\ny"), "\xA1\xD2 x\r\ny"},
        {QString::fromUtf8("\u00E9\u201A\u0E01"), "??\xA1"},  // no byte: '?'
        {QString::fromUtf8("\u201C\u0E01\u2026\u201D \u2018\u2019\u2013\u2014\u2022\u20AC"),
         "\x93\xA1\x85\x94 \x91\x92\x96\x97\x95\x80"},
        {QString::fromUtf8("ab") + QChar(0) + QStringLiteral("cd"), "ab"},
    };
    // The last case holds a NUL between "ab" and "cd"; the text ends there, so only "ab" comes
    // back.
    for (const Case& c : cases) {
        desktop().setText(c.text);
        EXPECT_TRUE(clipboard.hasText());
        EXPECT_EQ(clipboard.text(), c.bytes) << c.text.toStdString();
    }
}

TEST(SystemClipboard, PrefersTheExactBytesAndSeesNoTextInOtherData) {
    SystemClipboard clipboard;
    auto* both = new QMimeData;
    // The explicit length 3 keeps the NUL and the z in the array. text() still ends at the NUL and
    // returns the single byte A1, not "other".
    both->setData(SystemClipboard::tis620Type, QByteArray("\xA1\x00z", 3));
    both->setText(QStringLiteral("other"));
    desktop().setMimeData(both);
    EXPECT_EQ(clipboard.text(), "\xA1");

    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("png"));
    // The clipboard takes ownership of the QMimeData, so the test must not delete it.
    desktop().setMimeData(picture);
    EXPECT_FALSE(clipboard.hasText());
    desktop().clear();
    EXPECT_FALSE(clipboard.hasText());
}

}  // namespace
