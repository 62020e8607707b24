// Failure injection for tests: the n-th call (1-based) of a suite slot answers a given code
// instead of doing its work. Every offered slot passes through check() (see suites/Offered.h).
//
// Each slot has a number of its own, given once for the process (slotNumber), so a call costs
// one counter increment; the rules are looked at only while a test has set one.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/HostTypes.h"

namespace host {

class Faults {
public:
    // The number that stands for the slot, the same for every call of the process.
    static int slotNumber(const char *suite, const char *slot);

    void inject(const std::string &suite, const std::string &slot, int nthCall, ASErr code);
    // Counts the call of the slot numbered slotNumber; the injected code for this call, or kNoErr.
    ASErr check(int slot)
    {
        if (std::size_t(slot) >= calls_.size())
            calls_.resize(std::size_t(slot) + 1, 0);
        int n = ++calls_[std::size_t(slot)];
        return rules_.empty() ? kNoErr : injected(slot, n);
    }
    int calls(const std::string &suite, const std::string &slot) const;
    // Every slot called since the start (or the last clear) with its number of calls.
    std::map<std::pair<std::string, std::string>, int> allCalls() const;
    void clear();

private:
    ASErr injected(int slot, int nth) const;

    struct Rule {
        int slot;
        int nth;
        ASErr code;
    };
    std::vector<Rule> rules_;
    std::vector<int> calls_; // by slot number
};

} // namespace host
