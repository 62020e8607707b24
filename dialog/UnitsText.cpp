/*
 * Converts between point values and unit texts using a small table of unit codes, suffixes and
 * factors. Writing formats the value in the requested unit. Reading prefers a suffix typed at the
 * end of the text over the field's own unit.
 */
#include "UnitsText.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct UnitRow {
    ADMUnits code;
    const char *suffix;
    double fromPoints;
    double toPoints;
};

// The units the dialog layer shows; any other code behaves as none (row 0).
constexpr std::array<UnitRow, 5> kUnits{{
    {0, "", 1.0, 1.0},
    {1, "pt", 1.0, 1.0},
    {2, "in", 1.0 / 72.0, 72.0},
    {3, "mm", 25.4 / 72.0, 72.0 / 25.4},
    {4, "cm", 2.54 / 72.0, 72.0 / 2.54},
}};
constexpr ADMUnits kInches = 2;

// An unknown code falls back to the first row, so its suffix and factors are those of no unit.
const UnitRow &Unit(ADMUnits code)
{
    for (const UnitRow &row : kUnits)
        if (row.code == code)
            return row;
    return kUnits[0];
}

// The unit a typed text names with its last two characters; trailing blanks do not count.
const UnitRow *TypedUnit(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Two characters or fewer leave no room for a number before a suffix, so "mm" alone names no
    // unit.
    if (text.size() <= 2)
        return nullptr;
    std::string_view suffix = text.substr(text.size() - 2);
    for (const UnitRow &row : kUnits)
        if (*row.suffix && suffix == row.suffix)
            return &row;
    return nullptr;
}

void RemoveTrailingZeros(char *number)
{
    // Only a number with a separator loses zeros: "12.500" becomes "12.5" and "3.000" becomes "3",
    // while "100" stays as it is.
    if (!std::strpbrk(number, ".,"))
        return;
    std::size_t length = std::strlen(number);
    while (length > 0 && number[length - 1] == '0')
        number[--length] = '\0';
    if (length > 0 && (number[length - 1] == '.' || number[length - 1] == ','))
        number[--length] = '\0';
}

} // namespace

double PointsToUnit(double points, ADMUnits units)
{
    return points * Unit(units).fromPoints;
}

double UnitToPoints(double value, ADMUnits units)
{
    return value * Unit(units).toPoints;
}

void FloatToUnitsText(ADMFloat points, ADMUnits units, ASInt32 precision, char *text, std::size_t size)
{
    if (size == 0)
        return;
    const UnitRow &unit = Unit(units);
    const float value = static_cast<float>(points * unit.fromPoints);
    // Whole values skip the precision: 12 points shown in points writes "12 pt".
    if (value == std::trunc(value)) {
        std::snprintf(text, size, "%.f %s", value, unit.suffix);
        return;
    }
    char number[kUnitsTextSize];
    std::snprintf(number, sizeof number, "%.*f", precision < 0 ? 0 : precision, value);
    RemoveTrailingZeros(number);
    std::snprintf(text, size, "%s %s", number, unit.suffix);
}

ADMFloat UnitsTextToFloat(const char *text, ADMUnits units)
{
    // strtod reads the leading number in the current locale and ignores the rest, so "3 cm" gives
    // 3.
    const double number = std::strtod(text, nullptr);
    const UnitRow *typed = TypedUnit(text);
    const UnitRow &unit = typed ? *typed : Unit(units);
    // The inch factor is applied in single precision, as the host's own fields do.
    if (unit.code == kInches)
        return static_cast<float>(number) * 72.0f;
    return static_cast<float>(number * unit.toPoints);
}
