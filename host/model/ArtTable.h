// The arts of a document by id, shared between copies: copying a table copies pointers, and an art
// is copied only when one table changes it while another still holds it (copy on write). Reading
// never copies; edit() is the only way to change an art in place.
//
// The table also keeps the undo record of a transaction: while recording, the first change of each
// art (edit, put or erase) keeps the art as it was, so rollBack() puts back exactly what changed,
// at the cost of what changed, not of the whole document.
//
// The arts are found by an open-addressing hash of their ids (linear probing, at most half full):
// a look-up touches one slot and then the art, which matters since every step through the art
// tree is one look-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Art.h"

namespace host::model {

class ArtTable {
    struct Slot {
        Id id = kNoId;            // kNoId: the slot is free
        std::uint32_t stamp = 0;  // the recording round that kept this art already
        std::shared_ptr<Art> art;
    };

public:
    ArtTable() = default;
    // A copy shares every art and records nothing.
    ArtTable(const ArtTable &other);
    ArtTable(ArtTable &&other) noexcept;
    // Assignment replaces every art; a recording table records the arts it replaces.
    ArtTable &operator=(const ArtTable &other);
    ArtTable &operator=(ArtTable &&other);
    ~ArtTable() = default;

    // The art to read, or nullptr.
    const Art *find(Id id) const
    {
        const Slot *slot = slotOf(id);
        return slot ? slot->art.get() : nullptr;
    }
    // The art to change, copied first when another table (or the undo record) holds it; nullptr
    // when there is none.
    Art *edit(Id id);
    // Stores the art under its id, replacing the art of that id if there is one.
    Art &put(Art art);
    // The same for an art made for the table alone (no other table or record may hold it).
    Art &put(std::shared_ptr<Art> art);
    // Removes the art of the id; false when there is none.
    bool erase(Id id);
    bool contains(Id id) const { return slotOf(id) != nullptr; }
    std::size_t size() const { return size_; }
    // False when no art of the type was ever stored in the table (nor in a table it was copied
    // from or assigned): then no art of the document has it, and a search for it need not walk
    // the tree. An art's type is set before it is stored and never changed.
    bool mayHold(ASInt16 type) const { return (typesHeld_ & TypeBit(type)) != 0; }
    // How many arts edit() copied because another table held them (what a change cost).
    std::size_t copiesMade() const { return copies_; }

    // Iterates the arts for reading, in no particular order.
    class const_iterator {
    public:
        const_iterator(const Slot *at, const Slot *end) : at_(at), end_(end) { skipFree(); }
        const Art &operator*() const { return *at_->art; }
        const Art *operator->() const { return at_->art.get(); }
        const_iterator &operator++()
        {
            ++at_;
            skipFree();
            return *this;
        }
        bool operator==(const const_iterator &other) const { return at_ == other.at_; }

    private:
        void skipFree()
        {
            while (at_ != end_ && at_->id == kNoId)
                ++at_;
        }
        const Slot *at_, *end_;
    };
    const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    const_iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

    // Starts the undo record afresh: from now on the first change of each art keeps the art as it
    // was before.
    void startRecording();
    // Drops the record: the changes stay.
    void stopRecording();
    bool recording() const { return recording_; }
    // Puts back every art the record holds (removing the arts made since), so the table is as it
    // was when recording started; the record starts afresh, recording goes on.
    void rollBack();

private:
    static constexpr std::size_t kNone = ~std::size_t(0);

    // A type's bit in typesHeld_; types beyond the mask's width share its last bit.
    static constexpr std::uint64_t TypeBit(ASInt16 type)
    {
        return std::uint64_t(1) << (type >= 0 && type < 63 ? type : 63);
    }

    // Ids are handed out in order, and the arts made together are read together (a layer read
    // from its file, the copies of a command): each run of eight ids has neighbouring slots, the
    // runs spread over the table by a multiplicative hash, so a walk meets slots in the same few
    // cache lines while ids of any stride still spread.
    std::size_t home(Id id) const
    {
        const std::size_t block = std::size_t(((id >> 3) * 0x9E3779B97F4A7C15ull) >> shift_);
        return (block + (id & 7)) & (slots_.size() - 1);
    }
    // The index of the id's slot, or kNone.
    std::size_t indexOf(Id id) const
    {
        if (slots_.empty() || id == kNoId)
            return kNone;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = home(id);; i = (i + 1) & mask) {
            if (slots_[i].id == id)
                return i;
            if (slots_[i].id == kNoId)
                return kNone;
        }
    }
    const Slot *slotOf(Id id) const
    {
        const std::size_t i = indexOf(id);
        return i == kNone ? nullptr : &slots_[i];
    }
    // The slot of the id, taken (empty) when the id has none; grows the table first when needed.
    Slot &claim(Id id);
    void removeAt(std::size_t index);
    void grow();
    // While recording, keeps the slot's art as it was before its first change in this round.
    void keep(Slot &slot);
    void keepAll(const ArtTable &incoming);
    void forgetStamps();

    std::vector<Slot> slots_; // a power of two in size, or empty
    std::size_t size_ = 0;
    unsigned shift_ = 64;
    bool recording_ = false;
    std::uint32_t round_ = 1; // slots stamped with it were kept in this recording round
    // (id, the art before its first change in the round; nullptr: there was none). An id stands
    // more than once when its art was removed and made again; rolled back last to first.
    std::vector<std::pair<Id, std::shared_ptr<Art>>> record_;
    std::size_t copies_ = 0;
    std::uint64_t typesHeld_ = 0;
};

} // namespace host::model
