/*
 * Reads and writes the desktop clipboard as TIS-620 text, with TextMimeData supplying both forms
 * of a copy; text is cut at the first NUL when set and when read back in the private type.
 */
#include "qt/systemclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "qt/textmimedata.h"
#include "thai/tis620.h"

namespace qtplatform {

namespace {

// Clipboard text ends at its first NUL.
std::string_view untilNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

const QString& SystemClipboard::tis620Type = TextMimeData::tis620Type;

bool SystemClipboard::hasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(tis620Type) || data->hasText());
}

std::string SystemClipboard::text() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return {};
    // The temporary string lives until the end of this statement, long enough for the view into it
    // to be copied.
    if (data->hasFormat(tis620Type)) return std::string(untilNul(data->data(tis620Type).toStdString()));
    if (data->hasText()) return thai::utf8ToTis620(data->text().toStdString());
    return {};
}

void SystemClipboard::setText(std::string_view bytes) {
    // The lambda owns its copy because the caller's view may end before a paste.
    QGuiApplication::clipboard()->setMimeData(new TextMimeData([copy = std::string(untilNul(bytes))] { return copy; }));
}

}  // namespace qtplatform
