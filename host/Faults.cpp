#include "Faults.h"

namespace host {

void Faults::inject(const std::string &suite, const std::string &slot, int nthCall, ASErr code)
{
    rules_.push_back({suite, slot, nthCall, code});
}

ASErr Faults::check(const char *suite, const char *slot)
{
    int n = ++calls_[{suite, slot}];
    for (auto &r : rules_)
        if (r.nth == n && r.suite == suite && r.slot == slot)
            return r.code;
    return kNoErr;
}

int Faults::calls(const std::string &suite, const std::string &slot) const
{
    auto it = calls_.find({suite, slot});
    return it == calls_.end() ? 0 : it->second;
}

void Faults::clear()
{
    rules_.clear();
    calls_.clear();
}

} // namespace host
