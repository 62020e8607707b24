// Which deliverable this code is compiled into. Every variant is built from the same sources; the
// build sets TSL_VARIANT_TOOLS (1: tools plug-in, 0: layered-output plug-in) and TSL_HOST_VERSION.
#pragma once

#if !defined(TSL_VARIANT_TOOLS) || !defined(TSL_HOST_VERSION)
#error "the build must define TSL_VARIANT_TOOLS and TSL_HOST_VERSION"
#endif

inline constexpr bool kToolsBuild = TSL_VARIANT_TOOLS != 0;
inline constexpr bool kLayeredBuild = !kToolsBuild;
inline constexpr int kBuildHostVersion = TSL_HOST_VERSION;
