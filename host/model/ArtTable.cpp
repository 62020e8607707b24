#include "ArtTable.h"

#include <bit>

namespace host::model {

ArtTable::ArtTable(const ArtTable &other)
    : slots_(other.slots_), size_(other.size_), shift_(other.shift_), typesHeld_(other.typesHeld_)
{
    forgetStamps();
}

ArtTable::ArtTable(ArtTable &&other) noexcept
    : slots_(std::move(other.slots_)), size_(other.size_), shift_(other.shift_), recording_(other.recording_),
      round_(other.round_), record_(std::move(other.record_)), copies_(other.copies_), typesHeld_(other.typesHeld_)
{
    other.slots_.clear();
    other.size_ = 0;
    other.shift_ = 64;
    other.recording_ = false;
    other.record_.clear();
}

ArtTable &ArtTable::operator=(const ArtTable &other)
{
    if (this != &other) {
        keepAll(other);
        slots_ = other.slots_;
        size_ = other.size_;
        shift_ = other.shift_;
        // The undo record may put back arts of either table.
        typesHeld_ |= other.typesHeld_;
        forgetStamps();
    }
    return *this;
}

ArtTable &ArtTable::operator=(ArtTable &&other)
{
    if (this != &other) {
        keepAll(other);
        slots_ = std::move(other.slots_);
        size_ = other.size_;
        shift_ = other.shift_;
        typesHeld_ |= other.typesHeld_;
        forgetStamps();
        other.slots_.clear();
        other.size_ = 0;
        other.shift_ = 64;
    }
    return *this;
}

void ArtTable::forgetStamps()
{
    for (Slot &slot : slots_)
        slot.stamp = 0;
}

void ArtTable::keep(Slot &slot)
{
    if (!recording_ || slot.stamp == round_)
        return;
    record_.emplace_back(slot.id, slot.art);
    slot.stamp = round_;
}

void ArtTable::keepAll(const ArtTable &incoming)
{
    if (!recording_)
        return;
    for (Slot &slot : slots_)
        if (slot.id != kNoId)
            keep(slot);
    for (const Slot &slot : incoming.slots_)
        if (slot.id != kNoId && !contains(slot.id))
            record_.emplace_back(slot.id, nullptr);
}

void ArtTable::grow()
{
    const std::size_t capacity = slots_.empty() ? 16 : slots_.size() * 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    shift_ = 64 - unsigned(std::countr_zero(capacity));
    const std::size_t mask = capacity - 1;
    for (Slot &slot : old) {
        if (slot.id == kNoId)
            continue;
        std::size_t i = home(slot.id);
        while (slots_[i].id != kNoId)
            i = (i + 1) & mask;
        slots_[i] = std::move(slot);
    }
}

ArtTable::Slot &ArtTable::claim(Id id)
{
    if ((size_ + 1) * 2 > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(id);
    while (slots_[i].id != kNoId && slots_[i].id != id)
        i = (i + 1) & mask;
    if (slots_[i].id == kNoId) {
        slots_[i].id = id;
        ++size_;
    }
    return slots_[i];
}

// Frees the slot and moves back the slots after it that their probe would no longer reach.
void ArtTable::removeAt(std::size_t index)
{
    const std::size_t mask = slots_.size() - 1;
    slots_[index] = Slot{};
    --size_;
    std::size_t hole = index;
    for (std::size_t j = (hole + 1) & mask; slots_[j].id != kNoId; j = (j + 1) & mask) {
        const std::size_t at = home(slots_[j].id);
        // The slot stays when its home lies cyclically in (hole, j].
        const bool stays = hole < j ? (hole < at && at <= j) : (hole < at || at <= j);
        if (stays)
            continue;
        slots_[hole] = std::move(slots_[j]);
        slots_[j] = Slot{};
        hole = j;
    }
}

Art *ArtTable::edit(Id id)
{
    const std::size_t i = indexOf(id);
    if (i == kNone)
        return nullptr;
    Slot &slot = slots_[i];
    keep(slot);
    if (slot.art.use_count() > 1) {
        slot.art = std::make_shared<Art>(*slot.art);
        ++copies_;
    }
    return slot.art.get();
}

Art &ArtTable::put(Art art)
{
    return put(std::make_shared<Art>(std::move(art)));
}

Art &ArtTable::put(std::shared_ptr<Art> made)
{
    Slot &slot = claim(made->id);
    keep(slot);
    typesHeld_ |= TypeBit(made->type);
    slot.art = std::move(made);
    return *slot.art;
}

bool ArtTable::erase(Id id)
{
    const std::size_t i = indexOf(id);
    if (i == kNone)
        return false;
    keep(slots_[i]);
    removeAt(i);
    return true;
}

void ArtTable::startRecording()
{
    stopRecording();
    recording_ = true;
}

void ArtTable::stopRecording()
{
    recording_ = false;
    record_.clear();
    if (++round_ == 0) { // after 2^32 rounds: no stamp may claim the new round
        forgetStamps();
        round_ = 1;
    }
}

void ArtTable::rollBack()
{
    if (!recording_)
        return;
    std::vector<std::pair<Id, std::shared_ptr<Art>>> record = std::move(record_);
    record_.clear();
    for (auto it = record.rbegin(); it != record.rend(); ++it) {
        if (it->second) {
            claim(it->first).art = std::move(it->second);
        } else if (const std::size_t i = indexOf(it->first); i != kNone) {
            removeAt(i);
        }
    }
    stopRecording();
    recording_ = true;
}

} // namespace host::model
