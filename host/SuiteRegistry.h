// The suites the host serves, by name and version, with the count of outstanding acquisitions of
// each. A suite is served at every version it was registered for; releasing more often than
// acquiring is refused.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/HostTypes.h"

namespace host {

class SuiteRegistry {
public:
    void add(const std::string &name, const std::vector<std::int32_t> &versions, const void *table);

    // 'S!Fd' (and *suite untouched) when the name/version is not served.
    ASErr acquire(const char *name, std::int32_t version, const void **suite);
    // 'S!Aq' when there is no outstanding acquisition of that name and version.
    ASErr release(const char *name, std::int32_t version);

    // Tests: make the host act as if it lacked this version of a suite.
    void withhold(const std::string &name, std::int32_t version);

    bool serves(const std::string &name, std::int32_t version) const;
    int outstanding(const std::string &name, std::int32_t version) const;
    int acquisitions(const std::string &name, std::int32_t version) const;

private:
    using Key = std::pair<std::string, std::int32_t>;
    struct Entry {
        const void *table = nullptr;
        int acquired = 0;
        int released = 0;
    };
    std::map<Key, Entry> entries_;
    std::set<Key> withheld_;
};

} // namespace host
