/*
 * Keeps suite tables keyed by name and version, each with counts of acquisitions and releases.
 * acquire and release only move those counts, so outstanding is acquired minus released. A
 * withheld key stays in the map, but acquire and serves treat it as absent.
 */
#include "SuiteRegistry.h"

namespace host {

void SuiteRegistry::add(const std::string &name, const std::vector<std::int32_t> &versions, const void *table)
{
    // Adding a name and version that is already registered replaces its table but keeps its
    // counts.
    for (auto v : versions)
        entries_[{name, v}].table = table;
}

ASErr SuiteRegistry::acquire(const char *name, std::int32_t version, const void **suite)
{
    if (!name || !suite)
        return kSPBadParameterError;
    Key key{name, version};
    auto it = entries_.find(key);
    // Withholding hides a key only from acquire and serves; release and the counters still see it.
    if (it == entries_.end() || withheld_.count(key))
        return kSPSuiteNotFoundError;
    ++it->second.acquired;
    *suite = it->second.table;
    return kNoErr;
}

ASErr SuiteRegistry::release(const char *name, std::int32_t version)
{
    if (!name)
        return kSPBadParameterError;
    auto it = entries_.find({name, version});
    // Equal counts means nothing is outstanding: after two acquires and two releases, a third
    // release is refused.
    if (it == entries_.end() || it->second.acquired == it->second.released)
        return kSPSuiteNotAcquiredError;
    ++it->second.released;
    return kNoErr;
}

void SuiteRegistry::withhold(const std::string &name, std::int32_t version)
{
    withheld_.insert({name, version});
}

bool SuiteRegistry::serves(const std::string &name, std::int32_t version) const
{
    return entries_.count({name, version}) && !withheld_.count({name, version});
}

int SuiteRegistry::outstanding(const std::string &name, std::int32_t version) const
{
    auto it = entries_.find({name, version});
    return it == entries_.end() ? 0 : it->second.acquired - it->second.released;
}

int SuiteRegistry::acquisitions(const std::string &name, std::int32_t version) const
{
    auto it = entries_.find({name, version});
    return it == entries_.end() ? 0 : it->second.acquired;
}

} // namespace host
