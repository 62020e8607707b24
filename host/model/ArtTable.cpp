/*
 * Keeps arts in a linear-probing slot array keyed by id, each slot holding a counted ArtRef,
 * together with an undo record of (id, earlier art) pairs. Every change passes through keep()
 * before it touches a slot. keep() records the art once per round and sets kKept in the key;
 * look-ups mask that bit off. rollBack() replays the record last to first through claim() and
 * removeAt().
 */
#include "ArtTable.h"

#include <bit>
#include <stdexcept>

namespace host::model {

ArtTable::ArtTable(const ArtTable &other)
    : slots_(other.slots_), size_(other.size_), shift_(other.shift_), typesHeld_(other.typesHeld_)
{
    // The copied kept bits refer to the other table's record, which is not copied.
    forgetKept();
}

ArtTable::ArtTable(ArtTable &&other) noexcept
    : slots_(std::move(other.slots_)), size_(other.size_), shift_(other.shift_), recording_(other.recording_),
      record_(std::move(other.record_)), copies_(other.copies_), typesHeld_(other.typesHeld_)
{
    // Leaves the source empty with the same shift as a default table; its kept bits travel with
    // its record.
    other.slots_.clear();
    other.size_ = 0;
    other.shift_ = 64;
    other.recording_ = false;
    other.record_.clear();
}

ArtTable &ArtTable::operator=(const ArtTable &other)
{
    if (this != &other) {
        // Runs before the slots are replaced, so the record holds the old arts and marks ids new
        // to this table as absent.
        keepAll(other);
        slots_ = other.slots_;
        size_ = other.size_;
        shift_ = other.shift_;
        // The undo record may put back arts of either table.
        typesHeld_ |= other.typesHeld_;
        forgetKept();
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
        forgetKept();
        other.slots_.clear();
        other.size_ = 0;
        other.shift_ = 64;
    }
    return *this;
}

void ArtTable::forgetKept()
{
    for (Slot &slot : slots_)
        slot.key &= ~kKept;
}

void ArtTable::keep(Slot &slot)
{
    if (!recording_ || slot.kept())
        return;
    record_.emplace_back(slot.id(), slot.art);
    slot.key |= kKept;
}

void ArtTable::keepAll(const ArtTable &incoming)
{
    if (!recording_)
        return;
    for (Slot &slot : slots_)
        if (slot.key != kNoId)
            keep(slot);
    for (const Slot &slot : incoming.slots_)
        if (slot.key != kNoId && !contains(slot.id()))
            record_.emplace_back(slot.id(), ArtRef());
}

void ArtTable::grow()
{
    const std::size_t capacity = slots_.empty() ? 16 : slots_.size() * 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    // For 16 slots, countr_zero is 4, so the shift is 60 and home() keeps the top 4 bits of the
    // product.
    shift_ = 64 - unsigned(std::countr_zero(capacity));
    const std::size_t mask = capacity - 1;
    for (Slot &slot : old) {
        if (slot.key == kNoId)
            continue;
        std::size_t i = home(slot.id());
        while (slots_[i].key != kNoId)
            i = (i + 1) & mask;
        slots_[i] = std::move(slot);
    }
}

ArtTable::Slot &ArtTable::claim(Id id)
{
    // Keeps the table at most half full: with 16 slots and 8 arts, (9)*2 > 16 grows it to 32.
    if ((size_ + 1) * 2 > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(id);
    while (slots_[i].key != kNoId && slots_[i].id() != id)
        i = (i + 1) & mask;
    if (slots_[i].key == kNoId) {
        slots_[i].key = id;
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
    for (std::size_t j = (hole + 1) & mask; slots_[j].key != kNoId; j = (j + 1) & mask) {
        const std::size_t at = home(slots_[j].id());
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
    // While recording, keep() has just made the record a second holder, so the first edit of a
    // round copies the art and leaves the original in the record.
    if (slot.art.holders() > 1) {
        slot.art = ArtRef(new Art(*slot.art));
        ++copies_;
    }
    return slot.art.get();
}

Art &ArtTable::put(Art art)
{
    return put(std::make_unique<Art>(std::move(art)));
}

Art &ArtTable::put(std::unique_ptr<Art> made)
{
    // Id 0 marks a free slot, and the top bit is the kept mark.
    if (made->id == kNoId || (made->id & kKept))
        throw std::invalid_argument("an art's id out of the table's range");
    Slot &slot = claim(made->id);
    // For an id that was just claimed, the slot's art is still empty, so the record notes the id
    // as absent.
    keep(slot);
    typesHeld_ |= TypeBit(made->type);
    slot.art = ArtRef(made.release());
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
    // Clears the previous round's kept bits and record.
    stopRecording();
    recording_ = true;
}

void ArtTable::stopRecording()
{
    recording_ = false;
    // Every kept mark stands for an entry of the record: clearing the record's ids clears them all.
    for (const auto &[id, art] : record_)
        if (const std::size_t i = indexOf(id); i != kNone)
            slots_[i].key = id;
    record_.clear();
}

void ArtTable::rollBack()
{
    if (!recording_)
        return;
    std::vector<std::pair<Id, ArtRef>> record = std::move(record_);
    record_.clear();
    for (auto it = record.rbegin(); it != record.rend(); ++it) {
        if (it->second) {
            Slot &slot = claim(it->first);
            slot.art = std::move(it->second);
            // Writing the bare id also clears the kept mark.
            slot.key = it->first;
        } else if (const std::size_t i = indexOf(it->first); i != kNone) {
            removeAt(i);
        }
    }
    stopRecording();
    recording_ = true;
}

} // namespace host::model
