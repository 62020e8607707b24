// Failure injection for tests: the n-th call (1-based) of a suite slot answers a given code
// instead of doing its work. Every offered slot passes through check() (see suites/Offered.h).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/HostTypes.h"

namespace host {

class Faults {
public:
    void inject(const std::string &suite, const std::string &slot, int nthCall, ASErr code);
    // Counts the call; the injected code for this call, or kNoErr.
    ASErr check(const char *suite, const char *slot);
    int calls(const std::string &suite, const std::string &slot) const;
    // Every slot called since the start (or the last clear) with its number of calls.
    const std::map<std::pair<std::string, std::string>, int> &allCalls() const { return calls_; }
    void clear();

private:
    struct Rule {
        std::string suite, slot;
        int nth;
        ASErr code;
    };
    std::vector<Rule> rules_;
    std::map<std::pair<std::string, std::string>, int> calls_;
};

} // namespace host
