/*
 * Checks how a tracked selection is offered on the clipboard: what it publishes, when the text is
 * fetched, and who holds the clipboard afterwards. The offer gets its text through a callback, and
 * the fixture counts the calls to show that tracking alone fetches nothing. A second argument of
 * zero to track means that nothing is selected.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

#include "qstringprinter.h"
#include "qt/selectionoffer.h"
#include "qt/systemclipboard.h"

namespace {

using qtplatform::SelectionOffer;
using qtplatform::SystemClipboard;

QClipboard& desktop() { return *QGuiApplication::clipboard(); }

// The offscreen platform has no X selection, so the offer is made on the clipboard here: the
// same offer the window makes on the selection where there is one.
struct Offer : ::testing::Test {
    std::string selected = "a\xA1\xD4\xE8\r\nb";
    int reads = 0;
    // The callback uses selected and reads, so the offer is declared last and destroyed before
    // them.
    std::unique_ptr<SelectionOffer> offer = std::make_unique<SelectionOffer>(QClipboard::Clipboard, [this] {
        ++reads;
        return selected;
    });

    // The clipboard is shared by the whole process, so what an earlier test left is cleared first.
    Offer() { desktop().clear(); }
    QString offered() const { return desktop().text(); }
    bool holdsText() const {
        const QMimeData* data = desktop().mimeData();
        return data && data->hasText();
    }
};

// The Thai bytes map to Unicode by a fixed distance: 0xA1 becomes U+0E01, 0xD4 U+0E34 and 0xE8
// U+0E48.
TEST_F(Offer, PublishesTheBytesAndTheUnicodeTextReadOnlyWhenAsked) {
    offer->track(3, 7);
    for (int end = 8; end < 1000; ++end) offer->track(3, end);
    EXPECT_EQ(reads, 0);
    const QMimeData* data = desktop().mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->formats(), QStringList({SystemClipboard::tis620Type, QStringLiteral("text/plain")}));
    EXPECT_EQ(data->data(SystemClipboard::tis620Type), QByteArray("a\xA1\xD4\xE8\r\nb"));
    EXPECT_EQ(data->text(), QString::fromUtf8("a\u0E01\u0E34\u0E48\r\nb"));
    EXPECT_EQ(data->data(QStringLiteral("text/plain")), QByteArray("a\u0E01\u0E34\u0E48\r\nb"));
    // Read when asked, so what is selected then.
    selected.assign(1, char(0xA2));
    EXPECT_EQ(SystemClipboard().text(), "\xA2");
}

TEST_F(Offer, AnotherProgramKeepsTheClipboardUntilTheSelectionChanges) {
    offer->track(0, 2);
    desktop().setText(QStringLiteral("theirs"));
    // Tracking an unchanged range must not take the clipboard back; the new length 3 below does.
    offer->track(0, 2);
    EXPECT_EQ(offered(), "theirs");
    // Losing it, the offer has nothing to withdraw: their text stays.
    offer->track(0, 0);
    EXPECT_EQ(offered(), "theirs");
    offer->track(0, 3);
    EXPECT_EQ(offered(), QString::fromUtf8("a\u0E01\u0E34\u0E48\r\nb"));
}

TEST_F(Offer, WithdrawnWhenTheSelectionGoesAndWithTheOffer) {
    offer->track(4, 1);
    offer->track(4, 0);
    EXPECT_FALSE(holdsText());
    offer->track(5, 2);
    EXPECT_TRUE(holdsText());
    offer.reset();
    EXPECT_FALSE(holdsText());
    // Asking whether there is text is answered without fetching it.
    EXPECT_EQ(reads, 0);
}

TEST_F(Offer, NothingIsOfferedWhereThePlatformHasNoSelection) {
    if (desktop().supportsSelection()) GTEST_SKIP() << "this platform has a selection";
    SelectionOffer primary(QClipboard::Selection, [] { return std::string("x"); });
    primary.track(0, 1);
    // Tracking has to be harmless here and leave no data behind.
    EXPECT_EQ(desktop().mimeData(QClipboard::Selection), nullptr);
}

}  // namespace
