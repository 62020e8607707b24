// The profile of the plug-in this code is built into. The build names the plug-in's profile
// header (TSL_PLUGIN_PROFILE); shared code asks the profile's fields and predicates and never
// names a plug-in.
#pragma once

#include <type_traits>

#include "PluginProfile.h"

#ifndef TSL_PLUGIN_PROFILE
#error "the build must name the plug-in's profile header (TSL_PLUGIN_PROFILE)"
#endif
#include TSL_PLUGIN_PROFILE


// A field of the globals that the profile may leave out. Left out, it takes no room, reads as zero
// and ignores writes, so that shared code reads it in every plug-in alike; the tag keeps two
// left-out fields of one type apart (they could not share an address).
template <typename T, int tag>
struct LeftOutField {
    constexpr operator T() const { return T{}; }
    constexpr LeftOutField &operator=(T) { return *this; }
};
template <typename T, bool kept, int tag>
using ProfileField = std::conditional_t<kept, T, LeftOutField<T, tag>>;
