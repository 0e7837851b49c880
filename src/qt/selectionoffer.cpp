/*
 * Offers text on one clipboard mode while a selection exists: track() compares each reported range
 * with the last one, then offers or withdraws, and offered_ turning null shows that the clipboard
 * dropped the offer.
 */
#include "qt/selectionoffer.h"

#include <QGuiApplication>

#include "qt/textmimedata.h"

namespace qtplatform {

SelectionOffer::SelectionOffer(QClipboard::Mode mode, std::function<std::string()> selected)
    : mode_(mode), selected_(std::move(selected)) {}

// The text comes from the window, which goes with this.
SelectionOffer::~SelectionOffer() { withdraw(); }

bool SelectionOffer::supported() const {
    const QClipboard& clipboard = *QGuiApplication::clipboard();
    switch (mode_) {
    case QClipboard::Selection: return clipboard.supportsSelection();
    case QClipboard::FindBuffer: return clipboard.supportsFindBuffer();
    default: return true;
    }
}

void SelectionOffer::track(std::int64_t start, std::int64_t length) {
    if (start == start_ && length == length_) return;
    start_ = start;
    length_ = length;
    if (length == 0) {
        withdraw();
    } else if (!offered_ && supported()) {
        // A held offer needs no renewal, as it calls selected_ on each request.
        offered_ = new TextMimeData(selected_);
        QGuiApplication::clipboard()->setMimeData(offered_, mode_);
    }
}

void SelectionOffer::withdraw() {
    // Null means the clipboard holds something else, which must not be cleared.
    if (offered_) QGuiApplication::clipboard()->clear(mode_);
}

}  // namespace qtplatform
