// AI Preference: values kept between runs under a prefix and a key. Reading a key that was never
// stored succeeds and leaves the value as it was.
#pragma once

#include "AITypes.h"

inline constexpr char kAIPreferenceSuite[] = "AI Preference Suite";

constexpr ASErr kAIPreferenceTypeError = ASErr(FourCC("PTYP"));    // stored with another type
constexpr ASErr kAIPreferenceTooLongError = ASErr(FourCC("PLNG")); // the stored text does not fit
constexpr ASErr kAIPreferenceWriteError = ASErr(FourCC("PWRT"));   // the file could not be written

typedef struct AIPreferenceSuite {
    // Gets leave *value unchanged and return kNoErr for a key never stored, and answer 'PTYP'
    // (value unchanged) for one stored with another type. Puts store and write the file at
    // once; 'PWRT' when the file cannot be written (the value is kept for this run).
    ASErr (*GetBooleanPreference)(const char *prefix, const char *key, AIBoolean *value);
    ASErr (*PutBooleanPreference)(const char *prefix, const char *key, AIBoolean value);
    ASErr (*GetIntegerPreference)(const char *prefix, const char *key, ASInt32 *value);
    ASErr (*PutIntegerPreference)(const char *prefix, const char *key, ASInt32 value);
    ASErr (*GetRealPreference)(const char *prefix, const char *key, AIReal *value);
    ASErr (*PutRealPreference)(const char *prefix, const char *key, AIReal value);
    // Copies the stored UTF-8 text into value (capacity bytes with the terminator). A text that
    // does not fit is refused with 'PLNG' and the buffer is left as it was.
    ASErr (*GetStringPreference)(const char *prefix, const char *key, char *value, std::size_t capacity);
    ASErr (*PutStringPreference)(const char *prefix, const char *key, const char *value);
    ASErr (*RemovePreference)(const char *prefix, const char *key);
} AIPreferenceSuite;
