// The arts of a document by id, shared between copies: copying a table copies pointers, and an art
// is copied only when one table changes it while another still holds it (copy on write). Reading
// never copies; edit() is the only way to change an art in place.
//
// The table also keeps the undo record of a transaction: while recording, the first change of each
// art (edit, put or erase) keeps the art as it was, so rollBack() puts back exactly what changed,
// at the cost of what changed, not of the whole document.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>

#include "Art.h"

namespace host::model {

class ArtTable {
    using Slot = std::shared_ptr<Art>;
    using Map = std::unordered_map<Id, Slot>;

public:
    ArtTable() = default;
    // A copy shares every art and records nothing.
    ArtTable(const ArtTable &other) : arts_(other.arts_) {}
    ArtTable(ArtTable &&other) noexcept = default;
    // Assignment replaces every art; a recording table records the arts it replaces.
    ArtTable &operator=(const ArtTable &other);
    ArtTable &operator=(ArtTable &&other);

    // The art to read, or nullptr.
    const Art *find(Id id) const
    {
        auto it = arts_.find(id);
        return it == arts_.end() ? nullptr : it->second.get();
    }
    // The art to change, copied first when another table (or the undo record) holds it; nullptr
    // when there is none.
    Art *edit(Id id);
    // Stores the art under its id, replacing the art of that id if there is one.
    Art &put(Art art);
    // Removes the art of the id; false when there is none.
    bool erase(Id id);
    bool contains(Id id) const { return arts_.count(id) != 0; }
    std::size_t size() const { return arts_.size(); }
    // How many arts edit() copied because another table held them (what a change cost).
    std::size_t copiesMade() const { return copies_; }

    // Iterates the arts for reading, in no particular order.
    class const_iterator {
    public:
        explicit const_iterator(Map::const_iterator it) : it_(it) {}
        const Art &operator*() const { return *it_->second; }
        const Art *operator->() const { return it_->second.get(); }
        const_iterator &operator++()
        {
            ++it_;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return it_ == other.it_; }

    private:
        Map::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(arts_.begin()); }
    const_iterator end() const { return const_iterator(arts_.end()); }

    // Starts the undo record afresh: from now on the first change of each art keeps the art as it
    // was before.
    void startRecording() { record_.emplace(); }
    // Drops the record: the changes stay.
    void stopRecording() { record_.reset(); }
    bool recording() const { return record_.has_value(); }
    // Puts back every art the record holds (removing the arts made since), so the table is as it
    // was when recording started; the record starts afresh, recording goes on.
    void rollBack();

private:
    // Keeps the state of the art of the id before its first change while recording: the art
    // itself (shared), or "none" for an id that had no art.
    void keep(Id id, const Slot &before)
    {
        if (record_)
            record_->try_emplace(id, before);
    }
    void keepAll(const Map &incoming);

    Map arts_;
    std::optional<Map> record_; // id -> the art before its first change, nullptr: there was none
    std::size_t copies_ = 0;
};

} // namespace host::model
