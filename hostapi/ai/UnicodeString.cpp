/*
 * Converts text between UTF-8 and the host's platform encoding through the AI Unicode String
 * suite. Both directions share one helper that picks the suite slot by member pointer. It asks for
 * the result's length first, then converts into a buffer of that size plus a terminator.
 */
#include "UnicodeString.h"

#include <vector>

#include "hostapi/AIUnicodeString.h"

extern const AIUnicodeStringSuite *sAIUnicodeString;

namespace ai {

namespace {

using ConvertSlot = ASErr (*)(const char *, std::size_t, char *, std::size_t, std::size_t *);

ASErr ConvertWith(ConvertSlot AIUnicodeStringSuite::*slot, std::string_view text, std::string &result)
{
    if (!sAIUnicodeString)
        return kSPSuiteNotFoundError;
    ConvertSlot convert = sAIUnicodeString->*slot;
    std::size_t needed = 0;
    if (ASErr err = convert(text.data(), text.size(), nullptr, 0, &needed))
        return err;
    // The extra byte holds the terminator the slot writes; needed excludes it, so assign keeps
    // only the text.
    std::vector<char> buffer(needed + 1);
    if (ASErr err = convert(text.data(), text.size(), buffer.data(), buffer.size(), &needed))
        return err;
    result.assign(buffer.data(), needed);
    return kNoErr;
}

} // namespace

UnicodeString UnicodeString::FromUTF8(std::string_view utf8)
{
    UnicodeString s;
    s.utf8_ = utf8;
    return s;
}

ASErr UnicodeString::FromPlatform(std::string_view platform, UnicodeString &result)
{
    std::string utf8;
    if (ASErr err = ConvertWith(&AIUnicodeStringSuite::PlatformToUTF8, platform, utf8))
        return err;
    // result changes only when both conversion calls succeed.
    result.utf8_ = std::move(utf8);
    return kNoErr;
}

ASErr UnicodeString::as_Platform(std::string &result) const
{
    return ConvertWith(&AIUnicodeStringSuite::UTF8ToPlatform, utf8_, result);
}

} // namespace ai
