// Which plug-in's profile a test program is built with, for tests that expect each plug-in's own
// behaviour.
#pragma once

#include <string_view>

#include "frame/Profile.h"

inline constexpr bool kToolsBuild = std::string_view(kProfile.name) == "TessalineAI";
inline constexpr bool kLayeredBuild = !kToolsBuild;

// Test programs that hold tests of one plug-in only are told which at build time as well
// (TSL_TEST_VARIANT_TOOLS), since the preprocessor cannot read the profile.
#ifdef TSL_TEST_VARIANT_TOOLS
static_assert(kToolsBuild == bool(TSL_TEST_VARIANT_TOOLS));
#endif
