/*
 * Turns a text tag's message into the host's UTF-8 text, or returns the platform text when
 * conversion fails.
 */
#include "SharedMenu.h"

#include "frame/Language.h"
#include "hostapi/ai/UnicodeString.h"

std::string ItemText(const char *tag)
{
    char platform[256];
    CnvStrCpy(platform, tag, sizeof platform);
    ai::UnicodeString text;
    if (ai::UnicodeString::FromPlatform(platform, text) != kNoErr)
        return platform;
    return text.as_UTF8();
}
