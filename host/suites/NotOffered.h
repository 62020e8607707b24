// Slots of a suite that the host does not offer: they answer 'NImp' and are written to the
// journal, so a plug-in never mistakes a missing function for a success.
#pragma once

#include <algorithm>
#include <cstddef>

#include "../Host.h"

namespace host::suites {

template <std::size_t N>
struct Literal {
    char text[N];
    constexpr Literal(const char (&s)[N]) { std::copy_n(s, N, text); }
};

template <Literal Suite, Literal Slot, typename Fn>
struct NotOffered;

template <Literal Suite, Literal Slot, typename... Args>
struct NotOffered<Suite, Slot, ASErr (*)(Args...)> {
    static ASErr call(Args...)
    {
        Host::current().notImplemented(Suite.text, Slot.text);
        return kHostNotImplementedError;
    }
};

} // namespace host::suites

// The slot of the suite struct Suite that the host does not offer, as a designated initialiser.
#define TSL_NOT_OFFERED(Suite, slot) .slot = NotOffered<kSuiteName, #slot, decltype(Suite::slot)>::call
