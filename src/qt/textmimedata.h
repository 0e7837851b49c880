#pragma once

#include <QMimeData>

#include <functional>
#include <string>

namespace qtplatform {

// Text offered to other programs in two forms: the exact TIS-620 bytes under our private type and
// the same text as Unicode plain text. The bytes are asked for only when a program wants one of
// the forms, and again each time, so offering a large text costs nothing until it is taken.
class TextMimeData : public QMimeData {
    Q_OBJECT
public:
    static const QString tis620Type;

    explicit TextMimeData(std::function<std::string()> bytes);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::function<std::string()> bytes_;
};

}  // namespace qtplatform
