// Numbers in the host's files: the direct appender against std::to_chars, the formatting it
// replaces, over awkward values and random ones, in any process locale.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "host/output/Numbers.h"

namespace {

using host::output::AppendNum;
using host::output::Num;

// Fixed notation through std::to_chars, trailing zeros and a bare dot dropped, "-0" as "0", and
// "0" when the text does not fit 64 characters or the value is not finite.
std::string Reference(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc{})
        return "0";
    if (std::memchr(buffer, '.', std::size_t(end - buffer))) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    std::string text(buffer, end);
    return text == "-0" || text.empty() ? "0" : text;
}

TEST(HostNumbers, AwkwardValuesReadAsToCharsWritesThem)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        {0, 4, "0"},
        {-0.0, 4, "0"},
        {-0.00004, 4, "0"},           // rounds to nothing: no "-0"
        {0.00005, 4, "0.0001"},       // just above the tie in binary
        {-0.00005, 4, "-0.0001"},
        {0.00015, 4, "0.0001"},       // just below the tie in binary
        {0.5, 0, "0"},                // exact ties round to even
        {1.5, 0, "2"},
        {2.5, 0, "2"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {1.03125, 4, "1.0312"},
        {1.03135, 4, "1.0313"},    // just below the tie in binary
        {10, 4, "10"},
        {-3.1, 4, "-3.1"},
        {0.1 + 0.2, 4, "0.3"},
        {9.99995, 4, "10"},         // just above the tie in binary
        {9.99996, 4, "10"},
        {99999.99995, 4, "99999.9999"}, // just below the tie in binary
        {123.456789, 4, "123.4568"},
        {123.456789, 9, "123.456789"},
        {123.456789, 12, "123.456789"},
        {0.1, 20, "0.10000000000000000555"},
        {450359962737.0496, 4, "450359962737.0496"}, // scaled to 2^52: to_chars takes over
        {450359962737.0495, 4, "450359962737.0495"},
        {1e15, 4, "1000000000000000"},
        {-1e20, 2, "-100000000000000000000"},
        {1e70, 4, "0"},                          // longer than 64 characters
        {std::nan(""), 4, "0"},
        {inf, 4, "0"},
        {-inf, 2, "0"},
        {std::numeric_limits<double>::denorm_min(), 4, "0"},
        {-std::numeric_limits<double>::min(), 9, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.decimals) + " decimals");
        EXPECT_EQ(Num(c.value, c.decimals), c.text);
        EXPECT_EQ(Reference(c.value, c.decimals), c.text);
    }
}

TEST(HostNumbers, RandomValuesMatchToChars)
{
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> exponent(-12, 16), decimals(0, 11);
    std::uniform_int_distribution<std::int64_t> units(-100000000, 100000000);
    std::uniform_int_distribution<std::uint64_t> bits;
    int compared = 0;
    for (int i = 0; i < 400000; ++i) {
        const int d = decimals(random);
        double value;
        switch (i % 4) {
        case 0: // any size
            value = unit(random) * std::pow(10.0, exponent(random));
            break;
        case 1: // what the host writes most: coordinates and colour values with few decimals
            value = double(units(random)) / std::pow(10.0, decimals(random));
            break;
        case 2: { // next to a rounding tie of the decimals asked for
            const double tie = (double(units(random)) + 0.5) / std::pow(10.0, d);
            value = std::nextafter(tie, (i / 4) % 2 ? 1e300 : -1e300);
            if ((i / 8) % 2)
                value = tie;
            break;
        }
        default: { // any bit pattern that is a finite number
            const std::uint64_t b = bits(random);
            std::memcpy(&value, &b, sizeof value);
            if (!std::isfinite(value))
                continue;
        }
        }
        ASSERT_EQ(Num(value, d), Reference(value, d)) << "value " << std::hexfloat << value << " decimals " << d;
        ++compared;
    }
    EXPECT_GT(compared, 390000);
}

TEST(HostNumbers, AppendsToTheTextAndIgnoresTheLocale)
{
    std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is not generated";
    std::string text = "x ";
    AppendNum(text, 0.5);
    text += ' ';
    AppendNum(text, -1234.56789, 2);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "x 0.5 -1234.57");
}

// The writers' numbers: the same text within the integer range of PostScript and PDF, an
// exception beyond it and for values that are not finite.
TEST(HostNumbers, CheckedNumbersRefuseWhatAFileCannotHold)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double written : {0.0, -0.0, 1.5, -3.25, 2147483647.0, -2147483647.0, 2147483646.99996, 1e-300}) {
        EXPECT_EQ(host::output::CheckedNum(written), Num(written)) << written;
        std::string text = "x";
        host::output::AppendCheckedNum(text, written, 2);
        EXPECT_EQ(text, "x" + Num(written, 2));
    }
    for (double refused : {2147483648.0, -2147483648.0, 1e19, -1e19, 1e300, inf, -inf, std::nan("")}) {
        EXPECT_THROW(host::output::CheckedNum(refused), host::output::NumberOutOfRange) << refused;
        std::string text;
        EXPECT_THROW(host::output::AppendCheckedNum(text, refused), host::output::NumberOutOfRange) << refused;
        EXPECT_TRUE(text.empty());
    }
    try {
        host::output::CheckedNum(1e19);
        ADD_FAILURE();
    } catch (const host::output::NumberOutOfRange &e) {
        EXPECT_NE(std::string(e.what()).find("1e+19"), std::string::npos) << e.what();
    }
}

} // namespace
