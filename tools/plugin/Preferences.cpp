/*
 * Reads and writes the plug-in's preferences, all under the "Tessaline" prefix. InitGlobal sets
 * the defaults, and GetPreference then overlays the stored values. Running them in that order
 * leaves a default wherever a key was never stored.
 */
#include "Preferences.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Commands.h"
#include "PluginGlobals.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIPreference.h"

namespace {

constexpr const char *kPrefix = "Tessaline";

// Cuts a UTF-8 text to at most size - 1 bytes without splitting a character.
void CopyCut(char *destination, const std::string &text, std::size_t size)
{
    std::size_t length = std::min(text.size(), size - 1);
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(destination, text.data(), length);
    destination[length] = '\0';
}

} // namespace

ASErr GetBooleanPreference(const char *key, std::uint8_t *value)
{
    // The stored value is seeded with the current one, and *value changes only on success. A
    // failed read therefore keeps the default.
    AIBoolean stored = *value;
    ASErr err = sAIPreference->GetBooleanPreference(kPrefix, key, &stored);
    if (err == kNoErr)
        *value = stored ? 1 : 0;
    return err;
}

ASErr GetIntegerPreference(const char *key, std::int32_t *value)
{
    return sAIPreference->GetIntegerPreference(kPrefix, key, value);
}

ASErr GetFloatPreference(const char *key, float *value)
{
    AIReal stored = *value;
    ASErr err = sAIPreference->GetRealPreference(kPrefix, key, &stored);
    if (err == kNoErr)
        *value = float(stored);
    return err;
}

ASErr GetStringPreference(const char *key, char *value, std::size_t size)
{
    if (size == 0)
        return kSPBadParameterError;
    // The host refuses a text that does not fit; read it whole, then cut it to the field.
    // The buffer starts with the current value, which a key never stored leaves in place.
    std::string buffer(value);
    // The buffer is at least 256 bytes. It grows fourfold (256, 1024, 4096, and so on) while the
    // host reports the text too long. Once it reaches 1 MiB, the too-long error is returned and
    // value is left unchanged.
    buffer.resize(std::max<std::size_t>(size, 256), '\0');
    for (;;) {
        ASErr err = sAIPreference->GetStringPreference(kPrefix, key, buffer.data(), buffer.size());
        if (err == kAIPreferenceTooLongError && buffer.size() < (std::size_t(1) << 20)) {
            buffer.resize(buffer.size() * 4);
            continue;
        }
        if (err != kNoErr)
            return err;
        break;
    }
    // Going through c_str() cuts the text at the first NUL, which drops the zero padding left by
    // resize.
    CopyCut(value, std::string(buffer.c_str()), size);
    return kNoErr;
}

ASErr PutBooleanPreference(const char *key, std::uint8_t value)
{
    return sAIPreference->PutBooleanPreference(kPrefix, key, value != 0);
}

ASErr PutIntegerPreference(const char *key, std::int32_t value)
{
    return sAIPreference->PutIntegerPreference(kPrefix, key, value);
}

ASErr PutFloatPreference(const char *key, float value)
{
    return sAIPreference->PutRealPreference(kPrefix, key, AIReal(value));
}

ASErr PutStringPreference(const char *key, const char *value)
{
    return sAIPreference->PutStringPreference(kPrefix, key, value);
}

void InitGlobal()
{
    g->printLayerCheck = 0;
    for (const ToolsCommand *command : ToolsCommands())
        if (command->setDefaults)
            command->setDefaults();
}

void GetPreference()
{
    for (const ToolsCommand *command : ToolsCommands())
        if (command->readPreferences)
            command->readPreferences();
    // The print-layer check is read after every command's own preferences. A missing key keeps the
    // 0 set by InitGlobal.
    GetBooleanPreference(kPrintLayerKey, &g->printLayerCheck);
}
