// Compiled into each bundle with its host version (TSL_HOST_VERSION).
#include "HostVersion.h"

#include "Profile.h"

#ifndef TSL_HOST_VERSION
#error "the build must define TSL_HOST_VERSION"
#endif

static_assert(kProfile.BuildsFor(TSL_HOST_VERSION), "this plug-in has no build for this host version");

int BuildHostVersion()
{
    return TSL_HOST_VERSION;
}
