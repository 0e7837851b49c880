#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A number as the user writes it: spaces, an optional sign, digits with at most one decimal
// separator, an optional exponent, spaces. None for anything else, also for a value beyond the
// range of long double.
std::optional<long double> parsenumber(std::string_view text, char separator);

// Two decimals, halves away from zero, after reducing the value to 18 significant digits; the
// general format with 18 significant digits when the integer part would need more digits.
// `value` must be finite.
std::string formatcurrency(long double value, char separator);

enum class Conversion { Multiply, Divide };

// The number in `text` multiplied with or divided by `factor`, in the format above; none when
// the text is not a number or the arithmetic fails (overflow, division by zero).
std::optional<std::string> convertnumber(std::string_view text, Conversion conversion, long double factor,
                                         char separator);

}  // namespace engine
