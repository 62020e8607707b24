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

// The print output's per-ink-layer switch, which the settings command sets.
inline constexpr const char *kPrintLayerKey = "PrintLayerCheck";

// Sets every default of the plug-in's fields: the shared ones, then each command's.
void InitGlobal();
// Reads every stored setting into its field, the shared ones, then each command's; results are
// ignored (a field keeps its default).
void GetPreference();
