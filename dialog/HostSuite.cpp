/*
 * Reads the runtime's UI locale name, converts it to platform text and copies it, bounded, into
 * the caller's buffer.
 */
#include "HostSuite.h"

#include <wx/string.h>

#include "PlatformText.h"
#include "frame/SuitePointers.h"

namespace hostsuite {

void WxGetADMLanguageCode(char *languageCode)
{
    const char *name = nullptr;
    std::string code;
    if (sAIRuntime && sAIRuntime->GetUILocaleName(&name) == kNoErr && name)
        code = ToPlatformText(wxString::FromUTF8(name));
    CopyBounded(code, languageCode, kADMLanguageCodeSize);
}

} // namespace hostsuite
