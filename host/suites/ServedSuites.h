// The suites the host serves, each at the versions it serves it: the one table the host's suite
// lookup is filled from (RegisterAll). It is the host's own declaration, not read from any
// plug-in; a test holds every plug-in build's imports against it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace host::suites {

// The most versions of one suite the host serves.
inline constexpr std::size_t kMaxServedVersions = 8;

struct ServedSuite {
    const char *name;
    const void *table; // every slot of the suite's struct: slots whose work the host does not do
                       // answer 'NImp' and are journaled
    std::array<std::int32_t, kMaxServedVersions> versions; // oldest first; 0 ends the list

    constexpr std::span<const std::int32_t> Versions() const
    {
        std::size_t count = 0;
        while (count < versions.size() && versions[count])
            ++count;
        return {versions.data(), count};
    }
};

std::span<const ServedSuite> ServedSuites();

} // namespace host::suites
