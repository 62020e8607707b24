#include "ArtTable.h"

#include <utility>

namespace host::model {

ArtTable &ArtTable::operator=(const ArtTable &other)
{
    if (this != &other) {
        keepAll(other.arts_);
        arts_ = other.arts_;
    }
    return *this;
}

ArtTable &ArtTable::operator=(ArtTable &&other)
{
    if (this != &other) {
        keepAll(other.arts_);
        arts_ = std::move(other.arts_);
        other.arts_.clear();
    }
    return *this;
}

void ArtTable::keepAll(const Map &incoming)
{
    if (!record_)
        return;
    for (auto &[id, slot] : arts_)
        keep(id, slot);
    for (auto &[id, slot] : incoming)
        keep(id, nullptr); // kept already when the table held it
}

Art *ArtTable::edit(Id id)
{
    auto it = arts_.find(id);
    if (it == arts_.end())
        return nullptr;
    Slot &slot = it->second;
    keep(id, slot);
    if (slot.use_count() > 1) {
        slot = std::make_shared<Art>(*slot);
        ++copies_;
    }
    return slot.get();
}

Art &ArtTable::put(Art art)
{
    const Id id = art.id;
    auto made = std::make_shared<Art>(std::move(art));
    auto [it, inserted] = arts_.try_emplace(id);
    keep(id, inserted ? nullptr : it->second);
    it->second = std::move(made);
    return *it->second;
}

bool ArtTable::erase(Id id)
{
    auto it = arts_.find(id);
    if (it == arts_.end())
        return false;
    keep(id, it->second);
    arts_.erase(it);
    return true;
}

void ArtTable::rollBack()
{
    if (!record_)
        return;
    for (auto &[id, before] : *record_) {
        if (before)
            arts_[id] = std::move(before);
        else
            arts_.erase(id);
    }
    record_->clear();
}

} // namespace host::model
