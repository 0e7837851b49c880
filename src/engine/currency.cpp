/*
 * Reads a typed number, scales it by a factor and writes the result back as text. convertnumber
 * joins the steps: parsenumber checks the text character by character while building a plain copy
 * for strtold_l, and formatcurrency rounds the printed decimal digits instead of the binary value.
 * The same separator serves for reading and for writing, and a failure at any step before the
 * formatting gives an empty optional.
 */
#include "engine/currency.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int significant = 18;

// strtold follows the process's numeric locale, which the toolkit sets from the environment;
// the checked text is always handed over with a point.
locale_t clocale() {
    // Made on the first call and kept for the life of the process.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// Adds one in the last place of a string of decimal digits.
void roundup(std::string& digits) {
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        if (*d != '9') {
            ++*d;
            return;
        }
        *d = '0';
    }
    // Reached when there was no digit but nines, or no digit at all: 999 becomes 1000 and an empty
    // string becomes 1.
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::optional<long double> parsenumber(std::string_view text, char separator) {
    std::size_t i = 0;
    const auto at = [&](char c) { return i < text.size() && text[i] == c; };
    const auto atdigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::string plain;
    while (at(' ')) ++i;
    if (at('+') || at('-')) plain += text[i++];
    int digits = 0;
    bool point = false;
    for (;; ++i) {
        if (atdigit()) {
            plain += text[i];
            ++digits;
        } else if (at(separator) && !point) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (at('E') || at('e')) {
        plain += text[i++];
        if (at('+') || at('-')) plain += text[i++];
        int exponentdigits = 0;
        for (; atdigit(); ++i, ++exponentdigits) plain += text[i];
        if (exponentdigits == 0) return std::nullopt;
    }
    while (at(' ')) ++i;
    // With ',' as the separator, "1.234,5" stops at the point and is refused here.
    if (i != text.size()) return std::nullopt;
    const long double value = ::strtold_l(plain.c_str(), nullptr, clocale());
    if (std::isinf(value)) return std::nullopt;
    return value;
}

std::string formatcurrency(long double value, char separator) {
    // "d.ddd…e±x": the 18 significant digits, rounded to the nearest, and the decimal exponent.
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.*Le", significant - 1, std::fabs(value));
    std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, significant - 1);
    // Skips the first digit, the point, 17 more digits and the 'e', so atoi starts at the
    // exponent's sign.
    const int exponent = std::atoi(scientific + significant + 2);
    std::string sign = std::signbit(value) ? "-" : "";

    if (exponent >= significant) {
        digits.erase(digits.find_last_not_of('0') + 1);
        std::string general = sign + digits[0];
        if (digits.size() > 1) general += separator + digits.substr(1);
        return general + "E" + std::to_string(exponent);
    }

    // The value in hundredths, rounded from the decimal digits, so that 2.675 becomes 2.68.
    const int keep = exponent + 3;
    std::string cents;
    if (keep >= significant) {
        cents = digits + std::string(std::size_t(keep - significant), '0');
    } else if (keep >= 0) {
        // For 0.005 the exponent is -3 and keep is 0: no digit is kept, the leading 5 rounds the
        // empty string up to 1, and the result is 0.01.
        cents = digits.substr(0, std::size_t(keep));
        if (digits[std::size_t(keep)] >= '5') roundup(cents);
    }
    cents.erase(0, cents.find_first_not_of('0'));
    // Nothing is left of zero or of a value that rounds to it, so -0.001 gives 0.00 without a
    // sign.
    if (cents.empty()) sign.clear();
    if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
    return sign + cents.substr(0, cents.size() - 2) + separator + cents.substr(cents.size() - 2);
}

std::optional<std::string> convertnumber(std::string_view text, Conversion conversion, long double factor,
                                         char separator) {
    const std::optional<long double> number = parsenumber(text, separator);
    if (!number || (conversion == Conversion::Divide && factor == 0)) return std::nullopt;
    const long double result = conversion == Conversion::Multiply ? *number * factor : *number / factor;
    // formatcurrency picks digits from fixed places, which a printed infinity or NaN does not
    // have.
    if (!std::isfinite(result)) return std::nullopt;
    return formatcurrency(result, separator);
}

}  // namespace engine
