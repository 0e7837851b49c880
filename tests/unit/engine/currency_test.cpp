#include <gtest/gtest.h>

#include "engine/currency.h"

using engine::Conversion;

namespace {

constexpr auto Mul = Conversion::Multiply;
constexpr auto Div = Conversion::Divide;

struct Case {
    const char* text;
    long double factor;
    Conversion conversion;
    char separator;
    std::optional<std::string> result;  // none: the number is refused
};

}  // namespace

TEST(Currency, ConvertsTheSelectedNumber) {
    const std::nullopt_t error = std::nullopt;
    const Case cases[] = {
        {"2.5", 40, Mul, '.', "100.00"},
        {"100", 40, Div, '.', "2.50"},
        {"71", 35.5L, Div, '.', "2.00"},
        // The system's separator, and only that one, in the number and in the result.
        {"1,5", 40, Mul, '.', error},
        {"1,5", 40, Mul, ',', "60,00"},
        {"1.5", 40, Mul, ',', error},
        {"100", 40, Div, ',', "2,50"},
        // Spaces around, a sign, the separator first or last, an exponent.
        {" 2.5", 40, Mul, '.', "100.00"},
        {"  -2.5  ", 40, Mul, '.', "-100.00"},
        {"+3", 1, Mul, '.', "3.00"},
        {"12.", 1, Mul, '.', "12.00"},
        {".5", 1, Mul, '.', "0.50"},
        {"-.5", 1, Mul, '.', "-0.50"},
        {"1.5e2", 1, Mul, '.', "150.00"},
        {"1E-2", 1, Mul, '.', "0.01"},
        {"25e+1", 40, Div, '.', "6.25"},
        // Halves away from zero, after reducing to 18 digits.
        {"2.675", 1, Mul, '.', "2.68"},
        {"-2.675", 1, Mul, '.', "-2.68"},
        {"107", 40, Div, '.', "2.68"},
        {"0.005", 1, Mul, '.', "0.01"},
        {"0.0049", 1, Mul, '.', "0.00"},
        {"-0.001", 1, Mul, '.', "0.00"},
        {"9.995", 1, Mul, '.', "10.00"},
        {"5", 0, Mul, '.', "0.00"},
        {"1e-5000", 1, Mul, '.', "0.00"},
        // Up to 18 digits before the separator in fixed notation, more in the general format.
        {"123456789012345678", 1, Mul, '.', "123456789012345678.00"},
        {"123456789012345678901", 1, Mul, '.', "1.23456789012345679E20"},
        {"-1e20", 1, Mul, ',', "-1E20"},
        {"25", 4e18L, Mul, ',', "1E20"},
        // Not numbers.
        {"", 40, Mul, '.', error},
        {"   ", 40, Mul, '.', error},
        {".", 40, Mul, '.', error},
        {"-", 40, Mul, '.', error},
        {"1.2.3", 40, Mul, '.', error},
        {"1 000", 40, Mul, '.', error},
        {"1,000.5", 40, Mul, '.', error},
        {"$5", 40, Mul, '.', error},
        {"- 5", 40, Mul, '.', error},
        {"5-", 40, Mul, '.', error},
        {"\t5", 40, Mul, '.', error},
        {"1e", 40, Mul, '.', error},
        {"1e+", 40, Mul, '.', error},
        {"e5", 40, Mul, '.', error},
        {"0x10", 40, Mul, '.', error},
        {"inf", 40, Mul, '.', error},
        {"\xF2\xF5", 40, Mul, '.', error},  // Thai digits
        // Arithmetic failures.
        {"1e5000", 1, Mul, '.', error},
        {"1e4932", 40, Mul, '.', error},
        {"1e4932", 1e-10L, Div, '.', error},
        {"5", 0, Div, '.', error},
        {"0", 0, Div, '.', error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << (c.conversion == Mul ? "*" : "/") << ' '
                                        << double(c.factor) << " sep " << c.separator);
        EXPECT_EQ(engine::convertnumber(c.text, c.conversion, c.factor, c.separator), c.result);
    }
}

TEST(Currency, ParsesTheExactValue) {
    EXPECT_EQ(engine::parsenumber("35.5", '.'), 35.5L);
    EXPECT_EQ(engine::parsenumber(" -0,1e1 ", ','), -1.0L);
    // Long double precision, more than a double holds.
    EXPECT_EQ(engine::parsenumber("9007199254740993", '.'), 9007199254740993.0L);
    // Beyond a double's range, within the 80-bit one.
    EXPECT_EQ(engine::formatcurrency(*engine::parsenumber("1e400", '.') / 1e398L, '.'), "100.00");
}
