// Numeric items hold lengths in points and show them as text in the item's unit ("25.4 mm").
// Reading a text back honours a unit suffix the user typed ("3 cm" in a millimetre field is
// 30 mm). Numbers are written and read in the process's current locale, which inside a dialog
// is the locale kept at start-up, so the decimal separator may be a comma.
#pragma once

#include <cstddef>

#include "hostapi/ADMTypes.h"

// Largest text a value is read from or written into (the item's text buffer for numbers).
constexpr std::size_t kUnitsTextSize = 128;

// The value in points written in the unit: no decimals when it is whole, else at most
// `precision` decimals with trailing zeros removed; then a space and the unit's suffix (the text
// ends in a space for the unit none). Bounded and always terminated.
void FloatToUnitsText(ADMFloat points, ADMUnits units, ASInt32 precision, char *text, std::size_t size);

// The leading number of the text (0 when there is none), in the unit its last two characters
// name ("mm", "cm", "in", "pt"), else in `units`; returned in points.
ADMFloat UnitsTextToFloat(const char *text, ADMUnits units);

// A value in points in the unit, and back (unknown codes behave as none).
double PointsToUnit(double points, ADMUnits units);
double UnitToPoints(double value, ADMUnits units);
