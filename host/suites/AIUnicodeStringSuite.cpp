/*
 * Converts text between the host's platform encoding and UTF-8 through the textencoding library.
 * Each direction checks its arguments, converts the whole text into a string, and passes it to
 * Deliver, which reports the size and copies it out. A caller can pass a null buffer first to
 * learn the size, then call again with a buffer one byte larger than that size to hold the
 * terminating zero.
 */
#include <cstring>
#include <string>

#include "../Host.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "platform/textencoding/TextEncoding.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIUnicodeStringSuite};

// The host's platform encoding follows its user-interface locale, not the process locale.
textencoding::Encoding PlatformEncoding()
{
    return textencoding::CreateEncoding(textencoding::PlatformBaseForLocale(Host::current().options().uiLocale),
                                        textencoding::kDefaultVariant, textencoding::kDefaultFormat);
}

textencoding::Encoding UTF8Encoding()
{
    return textencoding::CreateEncoding(textencoding::kUnicodeDefault, textencoding::kDefaultVariant,
                                        textencoding::kUTF8Format);
}

ASErr Deliver(textencoding::Status status, const std::string &converted, char *buffer, std::size_t size,
              std::size_t *needed)
{
    // On a failed conversion, needed is left untouched.
    if (status != textencoding::kNoError)
        return kAITextConversionError;
    *needed = converted.size();
    if (!buffer)
        return kNoErr;
    // A buffer that is too small gets nothing written, though needed has already been set.
    if (size < converted.size() + 1)
        return kSPBadParameterError;
    std::memcpy(buffer, converted.c_str(), converted.size() + 1);
    return kNoErr;
}

ASErr PlatformToUTF8(const char *text, std::size_t length, char *buffer, std::size_t size, std::size_t *needed)
{
    // Null text with zero length is accepted and treated as empty input.
    if ((!text && length) || !needed)
        return kSPBadParameterError;
    std::string converted;
    auto status = textencoding::ConvertString({text, length}, PlatformEncoding(), UTF8Encoding(), &converted);
    return Deliver(status, converted, buffer, size, needed);
}

ASErr UTF8ToPlatform(const char *text, std::size_t length, char *buffer, std::size_t size, std::size_t *needed)
{
    if ((!text && length) || !needed)
        return kSPBadParameterError;
    std::string converted;
    auto status = textencoding::ConvertString({text, length}, UTF8Encoding(), PlatformEncoding(), &converted);
    return Deliver(status, converted, buffer, size, needed);
}

} // namespace

const AIUnicodeStringSuite kAIUnicodeStringSuiteTable = {
    TSL_SLOT(PlatformToUTF8),
    TSL_SLOT(UTF8ToPlatform),
};

} // namespace host::suites
