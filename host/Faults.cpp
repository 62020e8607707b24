/*
 * Numbers each (suite, slot) pair once per process in a shared table guarded by a mutex.
 * Per-object call counts live in a vector indexed by that number, and injection rules are matched
 * against the slot number and the ordinal of the call.
 */
#include "Faults.h"

#include <map>
#include <mutex>
#include <utility>

namespace host {

namespace {

// The slots numbered so far, by name and by number, for the whole process.
struct SlotNames {
    std::mutex lock;
    std::map<std::pair<std::string, std::string>, int> numbers;
    std::vector<std::pair<std::string, std::string>> names; // by slot number
};

SlotNames &slotNames()
{
    static SlotNames table;
    return table;
}

} // namespace

int Faults::slotNumber(const char *suite, const char *slot)
{
    SlotNames &t = slotNames();
    std::lock_guard<std::mutex> hold(t.lock);
    // A new pair takes the table's current size as its number, so numbers run 0, 1, 2 in
    // first-seen order and names[n] always holds the pair numbered n.
    auto [it, added] = t.numbers.try_emplace({suite, slot}, int(t.numbers.size()));
    if (added)
        t.names.push_back(it->first);
    return it->second;
}

std::map<std::pair<std::string, std::string>, int> Faults::allCalls() const
{
    SlotNames &t = slotNames();
    std::lock_guard<std::mutex> hold(t.lock);
    std::map<std::pair<std::string, std::string>, int> result;
    for (std::size_t n = 0; n < calls_.size(); ++n)
        if (calls_[n] > 0)
            result.emplace(t.names[n], calls_[n]);
    return result;
}

void Faults::inject(const std::string &suite, const std::string &slot, int nthCall, ASErr code)
{
    rules_.push_back({slotNumber(suite.c_str(), slot.c_str()), nthCall, code});
}

ASErr Faults::injected(int slot, int nth) const
{
    // When two rules name the same slot and call, the one injected first wins.
    for (auto &r : rules_)
        if (r.nth == nth && r.slot == slot)
            return r.code;
    return kNoErr;
}

int Faults::calls(const std::string &suite, const std::string &slot) const
{
    // Asking about a slot never seen before gives it a number and answers 0.
    std::size_t n = std::size_t(slotNumber(suite.c_str(), slot.c_str()));
    return n < calls_.size() ? calls_[n] : 0;
}

void Faults::clear()
{
    rules_.clear();
    calls_.clear();
}

} // namespace host
