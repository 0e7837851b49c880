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
    clipboard.setText("a\xA1\xD4\xE8\r\nb\xFF");
    const QMimeData* data = desktop().mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data(SystemClipboard::tis620Type), QByteArray("a\xA1\xD4\xE8\r\nb\xFF"));
    EXPECT_EQ(data->text(), QString::fromUtf8("a\u0E01\u0E34\u0E48\r\nb\uFFFD"));
    EXPECT_TRUE(clipboard.hasText());
    // The exact bytes come back, also one that has no Unicode character.
    EXPECT_EQ(clipboard.text(), "a\xA1\xD4\xE8\r\nb\xFF");
}

TEST(SystemClipboard, PasteOfOtherProgramsTextConvertsItToTis620) {
    SystemClipboard clipboard;
    struct Case {
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {QString::fromUtf8("\u0E01\u0E32 x\r\ny"), "\xA1\xD2 x\r\ny"},
        {QString::fromUtf8("\u20AC\u00E9\u0E01"), "??\xA1"},  // no TIS-620 code: '?'
        {QString::fromUtf8("ab") + QChar(0) + QStringLiteral("cd"), "ab"},
    };
    for (const Case& c : cases) {
        desktop().setText(c.text);
        EXPECT_TRUE(clipboard.hasText());
        EXPECT_EQ(clipboard.text(), c.bytes) << c.text.toStdString();
    }
}

TEST(SystemClipboard, PrefersTheExactBytesAndSeesNoTextInOtherData) {
    SystemClipboard clipboard;
    auto* both = new QMimeData;
    both->setData(SystemClipboard::tis620Type, QByteArray("\xA1\x00z", 3));
    both->setText(QStringLiteral("other"));
    desktop().setMimeData(both);
    EXPECT_EQ(clipboard.text(), "\xA1");

    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("png"));
    desktop().setMimeData(picture);
    EXPECT_FALSE(clipboard.hasText());
    desktop().clear();
    EXPECT_FALSE(clipboard.hasText());
}

}  // namespace
