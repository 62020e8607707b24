/*
 * Asks the AI Runtime suite for the user-interface locale name.
 */
#include "Locale.h"

#include "hostapi/AIRuntime.h"

extern const AIRuntimeSuite *sAIRuntime;

namespace ai {

ASErr Locale::GetUserInterfaceName(std::string &name)
{
    if (!sAIRuntime)
        return kSPSuiteNotFoundError;
    const char *locale = nullptr;
    if (ASErr err = sAIRuntime->GetUILocaleName(&locale))
        return err;
    // A null name from the host becomes empty.
    name = locale ? locale : "";
    return kNoErr;
}

} // namespace ai
