// The host version of the bundle this code is built into.
#pragma once

#ifndef TSL_HOST_VERSION
#error "the build must define TSL_HOST_VERSION"
#endif

inline constexpr int kBuildHostVersion = TSL_HOST_VERSION;
