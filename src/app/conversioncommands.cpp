// The currency conversion: the selected number multiplied with or divided by the factor.
#include <QLocale>

#include "app/editorwindow.h"
#include "engine/currency.h"
#include "thai/tis620.h"

namespace {

// The regional settings' decimal separator; QLocale holds those the program started with.
// One the text cannot hold stands as a point.
char decimalseparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 0x80 ? char(point[0].unicode()) : '.';
}

// On any failure the document and the selection stay as they were.
void convertselection(Tfkanvela& window, engine::Conversion conversion) {
    window.numtext = window.memo.seltext();
    window.memo.selfirstline();
    if (window.numtext.empty()) return window.dialogs->message(QStringLiteral("Select a number"));
    const std::optional<std::string> result =
        engine::convertnumber(window.numtext, conversion, window.factor, decimalseparator());
    if (!result) return window.dialogs->message(QStringLiteral("error"));
    window.numtext = *result;
    window.memo.replacesel(window.numtext);
}

}  // namespace

void Tfkanvela::MultiplywithClick() { convertselection(*this, engine::Conversion::Multiply); }

void Tfkanvela::DividebyClick() { convertselection(*this, engine::Conversion::Divide); }

// The captions show the number as it was selected, not reformatted.
void Tfkanvela::ChangeFactorDivisorClick() {
    numtext = memo.seltext();
    memo.selfirstline();
    if (numtext.empty()) return dialogs->message(QStringLiteral("Select a number"));
    const std::optional<long double> value = engine::parsenumber(numtext, decimalseparator());
    if (!value) return dialogs->message(QStringLiteral("error"));
    factor = *value;
    const QString shown = QString::fromStdString(thai::tis620ToUtf8(numtext));
    Multiplywith->setText(QLatin1String("&Multiply with ") + shown);
    Divideby->setText(QLatin1String("&Divide by ") + shown);
}
