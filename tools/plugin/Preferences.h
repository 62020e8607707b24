// The tools plug-in's settings in the host's preference store, all under the prefix "Tessaline".
// Every accessor returns the host's code; a key that was never stored reads as success with the
// value left as it was.
#pragma once

#include <cstddef>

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

// Sets every default of the plug-in's fields.
void InitGlobal();
// Reads every stored setting into its field; results are ignored (a field keeps its default).
void GetPreference();
