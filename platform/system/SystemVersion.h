// The operating system's version query, as the plug-ins ask it: a BCD number 0xMMmp (major,
// minor, patch; minor and patch saturate at 9), e.g. 0x1099 for 10.9.9 and later.
//
// Stand-in: the version comes from the setting TSL_SYSTEM_VERSION ("10.3", "10.16", ...; default
// "10.16"); the value "fail" makes the query fail, as on a system that cannot answer it.
#pragma once

#include <cstdint>

#include "hostapi/HostTypes.h"

constexpr ASErr kGestaltUndefinedSelectorError = -5551; // the system cannot answer the query

ASErr GestaltSystemVersion(std::int32_t *response);
