/*
 * Reads and writes plugin preferences, kept as JSON values in the host's preferences store and
 * addressed by a prefix and a key that ValidKey requires to be non-empty UTF-8. Typed getters
 * share Get, which checks the stored JSON type. Setters share Put, which journals the preferences
 * file path when the store fails to write. Strings pass through Preferences::StoredText and TextOf
 * rather than being stored directly.
 */
#include <cstring>

#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIPreferenceSuite};

bool ValidKey(const char *prefix, const char *key)
{
    return prefix && *prefix && key && *key && IsUtf8(prefix) && IsUtf8(key);
}

// Reads a stored value of the JSON type the test accepts; a key never stored leaves *value alone.
template <typename T, typename Accept>
ASErr Get(const char *prefix, const char *key, T *value, Accept accept)
{
    if (!ValidKey(prefix, key) || !value)
        return kSPBadParameterError;
    const nlohmann::json *stored = Host::current().preferences().find(prefix, key);
    if (!stored)
        return kNoErr;
    // A stored value of the wrong kind gives kAIPreferenceTypeError and, like a missing key,
    // leaves *value as it was.
    if (!accept(*stored))
        return kAIPreferenceTypeError;
    *value = stored->get<T>();
    return kNoErr;
}

ASErr Put(const char *prefix, const char *key, nlohmann::json value)
{
    if (!ValidKey(prefix, key))
        return kSPBadParameterError;
    Host &host = Host::current();
    if (host.preferences().put(prefix, key, std::move(value)))
        return kNoErr;
    host.journal().write({{"event", "preferences"}, {"path", host.preferences().file().string()},
                          {"error", "cannot write"}});
    return kAIPreferenceWriteError;
}

ASErr GetBooleanPreference(const char *prefix, const char *key, AIBoolean *value)
{
    // AIBoolean is read through a plain bool seeded from *value, so when the key is missing the
    // caller's default is written back normalized: a preset of 5 comes back as 1.
    bool b = value ? *value != 0 : false;
    ASErr e = Get(prefix, key, &b, [](const nlohmann::json &j) { return j.is_boolean(); });
    if (e == kNoErr && value)
        *value = b;
    return e;
}

ASErr PutBooleanPreference(const char *prefix, const char *key, AIBoolean value)
{
    return Put(prefix, key, value != 0);
}

ASErr GetIntegerPreference(const char *prefix, const char *key, ASInt32 *value)
{
    return Get(prefix, key, value, [](const nlohmann::json &j) { return j.is_number_integer(); });
}

ASErr PutIntegerPreference(const char *prefix, const char *key, ASInt32 value)
{
    return Put(prefix, key, value);
}

ASErr GetRealPreference(const char *prefix, const char *key, AIReal *value)
{
    // Any JSON number is accepted, so an integer 3 stored earlier reads as 3.0; the integer
    // getter, by contrast, refuses a stored 2.5.
    return Get(prefix, key, value, [](const nlohmann::json &j) { return j.is_number(); });
}

ASErr PutRealPreference(const char *prefix, const char *key, AIReal value)
{
    return Put(prefix, key, value);
}

ASErr GetStringPreference(const char *prefix, const char *key, char *value, std::size_t capacity)
{
    if (!ValidKey(prefix, key) || !value || capacity == 0)
        return kSPBadParameterError;
    const nlohmann::json *stored = Host::current().preferences().find(prefix, key);
    if (!stored)
        return kNoErr;
    std::string text;
    if (!Preferences::TextOf(*stored, text))
        return kAIPreferenceTypeError;
    // capacity must leave room for the terminator: "abc" needs at least 4 bytes, and a capacity of
    // 3 gives kAIPreferenceTooLongError with the buffer untouched.
    if (text.size() >= capacity)
        return kAIPreferenceTooLongError;
    std::memcpy(value, text.c_str(), text.size() + 1);
    return kNoErr;
}

ASErr PutStringPreference(const char *prefix, const char *key, const char *value)
{
    if (!value)
        return kSPBadParameterError;
    return Put(prefix, key, Preferences::StoredText(value));
}

ASErr RemovePreference(const char *prefix, const char *key)
{
    if (!ValidKey(prefix, key))
        return kSPBadParameterError;
    // Succeeds once the key is valid, whether or not anything was stored under it.
    Host::current().preferences().remove(prefix, key);
    return kNoErr;
}

} // namespace

const AIPreferenceSuite kAIPreferenceSuiteTable = {
    TSL_SLOT(GetBooleanPreference),
    TSL_SLOT(PutBooleanPreference),
    TSL_SLOT(GetIntegerPreference),
    TSL_SLOT(PutIntegerPreference),
    TSL_SLOT(GetRealPreference),
    TSL_SLOT(PutRealPreference),
    TSL_SLOT(GetStringPreference),
    TSL_SLOT(PutStringPreference),
    TSL_SLOT(RemovePreference),
};

} // namespace host::suites
