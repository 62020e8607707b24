#include "Faults.h"

#include <map>
#include <mutex>
#include <utility>

namespace host {

int Faults::slotNumber(const char *suite, const char *slot)
{
    static std::mutex lock;
    static std::map<std::pair<std::string, std::string>, int> numbers;
    std::lock_guard<std::mutex> hold(lock);
    auto [it, added] = numbers.try_emplace({suite, slot}, int(numbers.size()));
    return it->second;
}

void Faults::inject(const std::string &suite, const std::string &slot, int nthCall, ASErr code)
{
    rules_.push_back({slotNumber(suite.c_str(), slot.c_str()), nthCall, code});
}

ASErr Faults::injected(int slot, int nth) const
{
    for (auto &r : rules_)
        if (r.nth == nth && r.slot == slot)
            return r.code;
    return kNoErr;
}

int Faults::calls(const std::string &suite, const std::string &slot) const
{
    std::size_t n = std::size_t(slotNumber(suite.c_str(), slot.c_str()));
    return n < calls_.size() ? calls_[n] : 0;
}

void Faults::clear()
{
    rules_.clear();
    calls_.clear();
}

} // namespace host
