// The tools plug-in's settings in the host's preference store, all under the prefix "Tessaline".
// Every accessor returns the host's code; a key that was never stored reads as success with the
// value left as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostapi/HostTypes.h"

ASErr GetBooleanPreference(const char *key, std::uint8_t *value);
ASErr GetIntegerPreference(const char *key, std::int32_t *value);
// The float is replaced only when the host reads the key.
ASErr GetFloatPreference(const char *key, float *value);
// A stored text longer than the buffer is cut at size - 1 bytes (never inside a character).
ASErr GetStringPreference(const char *key, char *value, std::size_t size);

ASErr PutBooleanPreference(const char *key, std::uint8_t value);
ASErr PutIntegerPreference(const char *key, std::int32_t value);
ASErr PutFloatPreference(const char *key, float value);
ASErr PutStringPreference(const char *key, const char *value);

// A stored integer setting as its dialog reads it: a value outside the range reads as the default.
struct IntegerSetting {
    const char *key;
    std::int32_t defaultValue, minimum, maximum;

    std::int32_t Bounded(std::int32_t value) const { return value < minimum || value > maximum ? defaultValue : value; }
};

// The 2.5D output's settings. The level's range follows the mode: 1..5 in standard mode (1), 3..5
// in high-speed mode (2).
inline constexpr IntegerSetting k25DModeSetting{"25DTslOutputMode", 1, 1, 2};
inline constexpr IntegerSetting k25DStandardLevelSetting{"25DTslOutputLevel", 5, 1, 5};
inline constexpr IntegerSetting k25DHighSpeedLevelSetting{"25DTslOutputLevel", 5, 3, 5};
inline constexpr IntegerSetting k25DShapeSetting{"25DTslOutputShape", 1, 1, 3};
inline constexpr IntegerSetting k25DOrderSetting{"25DTslOutputOrder", 1, 1, 2};

inline const IntegerSetting &Level25DSetting(std::int32_t mode)
{
    return mode == 1 ? k25DStandardLevelSetting : k25DHighSpeedLevelSetting;
}

// Sets every default of the plug-in's fields.
void InitGlobal();
// Reads every stored setting into its field; results are ignored (a field keeps its default). A
// stored 2.5D setting outside its range is replaced by the 2.5D dialog's default.
void GetPreference();
