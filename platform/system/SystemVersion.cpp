/*
 * Answers the version query from TSL_SYSTEM_VERSION in BCD form.
 */
#include "SystemVersion.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

ASErr GestaltSystemVersion(std::int32_t *response)
{
    const char *setting = std::getenv("TSL_SYSTEM_VERSION");
    if (!setting || !*setting)
        setting = "10.16";
    if (std::strcmp(setting, "fail") == 0)
        return kGestaltUndefinedSelectorError;
    int major = 0, minor = 0, patch = 0;
    if (std::sscanf(setting, "%d.%d.%d", &major, &minor, &patch) < 1 || major < 0)
        return kGestaltUndefinedSelectorError;
    // "10.16" gives tens 1, ones 0 and minor capped at 9: 0x1090; a missing minor or patch stays
    // 0.
    const int tens = std::min(major / 10, 9), ones = major % 10;
    *response = (tens << 12) | (ones << 8) | (std::min(minor, 9) << 4) | std::min(patch, 9);
    return kNoErr;
}
