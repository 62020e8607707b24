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

// A holder of an art record, counted in the record itself (the tables and undo records that hold
// it): half the size of a shared pointer, and no control block beside the art. The model lives
// on the host's one thread, so the count is a plain one.
class ArtRef {
public:
    ArtRef() = default;
    // Holds an art made for it (new Art), deleting it when the last holder lets go.
    explicit ArtRef(Art *made) noexcept : art_(made) { hold(); }
    ArtRef(const ArtRef &other) noexcept : art_(other.art_) { hold(); }
    ArtRef(ArtRef &&other) noexcept : art_(other.art_) { other.art_ = nullptr; }
    ArtRef &operator=(ArtRef other) noexcept
    {
        std::swap(art_, other.art_);
        return *this;
    }
    ~ArtRef()
    {
        if (art_ && --art_->holders_.count == 0)
            delete art_;
    }

    Art *get() const { return art_; }
    Art &operator*() const { return *art_; }
    Art *operator->() const { return art_; }
    explicit operator bool() const { return art_ != nullptr; }
    // How many hold the art (0 for none).
    std::uint32_t holders() const { return art_ ? art_->holders_.count : 0; }

private:
    void hold() noexcept
    {
        if (art_)
            ++art_->holders_.count;
    }
    Art *art_ = nullptr;
};

class ArtTable {
    // An id's slot. The key is the id, with kKept set while the undo record holds the art as it
    // was before this recording round changed it.
    struct Slot {
        Id key = kNoId; // kNoId: the slot is free
        ArtRef art;
        Id id() const { return key & ~kKept; }
        bool kept() const { return (key & kKept) != 0; }
    };
    // Ids are counted from 1 and never reach the top bit.
    static constexpr Id kKept = Id(1) << 63;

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
    // The same for an art made for the table alone.
    Art &put(std::unique_ptr<Art> art);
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
            while (at_ != end_ && at_->key == kNoId)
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
            if (slots_[i].id() == id)
                return i;
            if (slots_[i].key == kNoId)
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
    // Clears every slot's kept mark (a copy or an assignment starts a round of its own).
    void forgetKept();

    std::vector<Slot> slots_; // a power of two in size, or empty
    std::size_t size_ = 0;
    unsigned shift_ = 64;
    bool recording_ = false;
    // (id, the art before its first change in the round; none: there was none). An id stands
    // more than once when its art was removed and made again; rolled back last to first.
    std::vector<std::pair<Id, ArtRef>> record_;
    std::size_t copies_ = 0;
    std::uint64_t typesHeld_ = 0;
};

} // namespace host::model
