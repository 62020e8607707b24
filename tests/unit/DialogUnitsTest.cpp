// Unit texts of numeric items: values in points written in the item's unit, and typed texts read
// back in the unit they name. No display needed.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "dialog/UnitsText.h"

namespace {

std::string Format(float points, ADMUnits units, ASInt32 precision, std::size_t size = kUnitsTextSize)
{
    std::vector<char> text(size + 1, 'X');
    FloatToUnitsText(points, units, precision, text.data(), size);
    return text.data();
}

class UnitsText : public testing::Test {
protected:
    void SetUp() override { std::setlocale(LC_ALL, "C"); }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

struct FormatCase {
    float points;
    ADMUnits units;
    ASInt32 precision;
    const char *text;
};

TEST_F(UnitsText, FormatsInTheItemsUnit)
{
    const std::vector<FormatCase> cases = {
        {72, 3, 2, "25.4 mm"},
        {28.346457f, 3, 2, "10 mm"},
        {2.834645f, 3, 2, "1 mm"},
        {36, 2, 3, "0.5 in"},
        {72, 2, 2, "1 in"},
        {72, 4, 2, "2.54 cm"},
        {12.5f, 1, 2, "12.5 pt"},
        {12.25f, 1, 1, "12.2 pt"},
        {12.75f, 1, 0, "13 pt"},
        {-3.5f, 1, 2, "-3.5 pt"},
        {7, 0, 2, "7 "},     // unit none: the text ends in a space
        {7.5f, 9, 2, "7.5 "}, // unknown codes behave as none
        {0, 3, 2, "0 mm"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Format(c.points, c.units, c.precision), c.text);
    }
}

TEST_F(UnitsText, FormatsBoundedAndTerminated)
{
    EXPECT_EQ(Format(72, 3, 2, 5), "25.4");
    EXPECT_EQ(Format(72, 3, 2, 1), "");
    // A precision beyond what a float holds writes its exact value, trailing zeros removed.
    EXPECT_EQ(Format(0.1f, 1, 200), "0.100000001490116119384765625 pt");
}

struct ParseCase {
    const char *text;
    ADMUnits units;
    float points;
};

TEST_F(UnitsText, ReadsTheTypedUnitElseTheItemsUnit)
{
    const std::vector<ParseCase> cases = {
        {"3 cm", 3, 85.03937f},   // a typed suffix overrides the item's millimetres
        {"3cm", 3, 85.03937f},
        {"2", 3, 5.669291f},      // no suffix: the item's unit
        {"10", 4, 283.46457f},
        {"25.4 mm", 1, 72},
        {"0.5 in", 3, 36},
        {"12 pt", 4, 12},
        {"12 pt ", 4, 12},        // trailing blanks are not part of the suffix
        {"abc", 3, 0},            // no number
        {"", 3, 0},
        {"5 xy", 1, 5},           // an unknown suffix: the item's unit
        {"7 ", 0, 7},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(UnitsTextToFloat(c.text, c.units), c.points);
    }
}

TEST_F(UnitsText, RoundTripsEveryUnit)
{
    for (ADMUnits units : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(units);
        EXPECT_NEAR(UnitsTextToFloat(Format(72, units, 4).c_str(), units), 72, 0.01);
    }
}

TEST_F(UnitsText, FollowsADecimalCommaLocale)
{
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated here";
    EXPECT_EQ(Format(72, 3, 2), "25,4 mm");
    EXPECT_EQ(Format(36, 2, 3), "0,5 in");
    EXPECT_FLOAT_EQ(UnitsTextToFloat("25,4", 3), 72);
    EXPECT_FLOAT_EQ(UnitsTextToFloat("2,54 cm", 3), 72);
}

} // namespace
