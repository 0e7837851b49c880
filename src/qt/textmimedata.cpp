/*
 * Answers requests for a text in two formats by calling bytes_ anew each time, so that callback
 * must stay usable for as long as this object is offered.
 */
#include "qt/textmimedata.h"

#include "thai/tis620.h"

namespace qtplatform {

namespace {

const QString plainType = QStringLiteral("text/plain");

}  // namespace

const QString TextMimeData::tis620Type = QStringLiteral("application/x-kanvela-tis620");

TextMimeData::TextMimeData(std::function<std::string()> bytes) : bytes_(std::move(bytes)) {}

QStringList TextMimeData::formats() const { return {tis620Type, plainType}; }

bool TextMimeData::hasFormat(const QString& mimeType) const { return mimeType == tis620Type || mimeType == plainType; }

QVariant TextMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType == tis620Type) {
        const std::string bytes = bytes_();
        // The explicit size keeps any NUL bytes inside the text.
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    if (mimeType == plainType) {
        const std::string utf8 = thai::tis620ToUtf8(bytes_());
        // Plain text is handed over as a QString when asked for as one, otherwise as UTF-8 bytes.
        if (type.id() == QMetaType::QString) return QString::fromStdString(utf8);
        return QByteArray(utf8.data(), qsizetype(utf8.size()));
    }
    return {};
}

}  // namespace qtplatform
