/*
 * Converts toolkit texts to the platform encoding through UTF-8 and a host Unicode string, and
 * copies texts into fixed buffers.
 */
#include "PlatformText.h"

#include <cstring>

#include <wx/string.h>

#include "hostapi/ai/UnicodeString.h"

std::string ToPlatformText(const wxString &text)
{
    std::string platform;
    if (ai::UnicodeString::FromUTF8(text.utf8_string()).as_Platform(platform) != kNoErr)
        return {};
    return platform;
}

void CopyBounded(const std::string &text, char *buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return;
    // Size 4 and the text "hello" copy "hel" and then one zero byte.
    const std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    std::memset(buffer + length, 0, size - length);
}
