/*
 * Copy-on-write storage for a path's segments: copies share one malloc'd Block and raise its
 * holder count, and release lowers the count and frees the block with its last holder. Changes
 * reach the segments through own, which returns the block in place only when this path is its sole
 * holder with room enough. Otherwise it makes a new block, copies the kept segments over and
 * releases the old one. insert and assign first copy a source range lying in this block, because
 * own may move or free it.
 */
#include "Segments.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace host::model {

Segments::Segments(const Segments &other) noexcept : block_(other.block_), size_(other.size_)
{
    if (block_)
        block_->holders.fetch_add(1, std::memory_order_relaxed);
}

Segments::Segments(Segments &&other) noexcept : block_(other.block_), size_(other.size_)
{
    other.block_ = nullptr;
    other.size_ = 0;
}

Segments &Segments::operator=(const Segments &other) noexcept
{
    if (this != &other) {
        // The new holder is counted before release, so assigning from a copy sharing this block
        // never drops its count to zero and frees it in between.
        if (other.block_)
            other.block_->holders.fetch_add(1, std::memory_order_relaxed);
        release();
        block_ = other.block_;
        size_ = other.size_;
    }
    return *this;
}

Segments &Segments::operator=(Segments &&other) noexcept
{
    if (this != &other) {
        release();
        block_ = other.block_;
        size_ = other.size_;
        other.block_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

void Segments::release() noexcept
{
    // fetch_sub returns the count before it, so 1 means this path was the last holder; the Block
    // was built by placement new on malloc'd memory, hence the explicit destructor and free.
    if (block_ && block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block_->~Block();
        std::free(block_);
    }
    block_ = nullptr;
}

AIPathSegment *Segments::own(std::size_t capacity)
{
    // A block held by other paths is copied even when large enough, so a change never shows in
    // their copies.
    const bool shared = block_ && block_->holders.load(std::memory_order_acquire) > 1;
    if (block_ && !shared && block_->capacity >= capacity)
        return block_->items();
    if (!block_ && capacity == 0)
        return nullptr;
    if (capacity > std::numeric_limits<std::uint32_t>::max() / 2)
        throw std::length_error("too many segments in one path");
    // A path of a few segments (most have four) gets them in one step; longer ones grow by half.
    std::size_t room = std::max<std::size_t>(capacity, 4);
    // Example: an own block of capacity 4 holding 4, asked for 5, gets room max(5, 4 + 2) = 6.
    if (block_ && !shared)
        room = std::max<std::size_t>(room, block_->capacity + block_->capacity / 2);
    void *memory = std::malloc(sizeof(Block) + room * sizeof(AIPathSegment));
    if (!memory)
        throw std::bad_alloc();
    Block *made = new (memory) Block{{1}, std::uint32_t(room)};
    // A shared block of 10 resized to 2 gets room 4 and copies only 4 segments.
    const std::uint32_t kept = std::min<std::uint32_t>(size_, std::uint32_t(room));
    if (kept)
        std::memcpy(made->items(), block_->items(), kept * sizeof(AIPathSegment));
    release();
    block_ = made;
    size_ = kept;
    return made->items();
}

bool Segments::holds(const AIPathSegment *at) const
{
    return block_ && at >= block_->items() && at < block_->items() + block_->capacity;
}

void Segments::push_back(const AIPathSegment &segment)
{
    const AIPathSegment copy = segment; // the segment may lie in the block about to move
    // The copy was taken before own, which may free the block the argument lay in.
    own(std::size_t(size_) + 1)[size_] = copy;
    ++size_;
}

void Segments::resize(std::size_t count, const AIPathSegment &fill)
{
    const AIPathSegment copy = fill;
    if (count == 0) {
        release();
        size_ = 0;
        return;
    }
    AIPathSegment *items = own(count);
    if (count > size_)
        std::fill(items + size_, items + count, copy);
    size_ = std::uint32_t(count);
}

void Segments::insert(const AIPathSegment *at, const AIPathSegment *first, const AIPathSegment *last)
{
    if (first == last)
        return;
    if (holds(first)) {
        const std::vector<AIPathSegment> copy(first, last);
        insert(at, copy.data(), copy.data() + copy.size());
        return;
    }
    // Offsets come from the const data, which never copies; after own the block may have moved, so
    // positions are kept as indices.
    const std::size_t offset = std::size_t(at - std::as_const(*this).data()), count = std::size_t(last - first);
    AIPathSegment *items = own(std::size_t(size_) + count);
    std::memmove(items + offset + count, items + offset, (size_ - offset) * sizeof(AIPathSegment));
    std::memcpy(items + offset, first, count * sizeof(AIPathSegment));
    size_ += std::uint32_t(count);
}

void Segments::erase(const AIPathSegment *first, const AIPathSegment *last)
{
    const std::size_t from = std::size_t(first - std::as_const(*this).data()), to = std::size_t(last - std::as_const(*this).data());
    if (from == to)
        return;
    // Owning first leaves other holders' segments untouched; the copy keeps each segment's index,
    // so from and to stay valid.
    AIPathSegment *items = own(size_);
    std::memmove(items + from, items + to, (size_ - to) * sizeof(AIPathSegment));
    size_ -= std::uint32_t(to - from);
}

void Segments::assign(const AIPathSegment *first, const AIPathSegment *last)
{
    if (holds(first)) {
        const std::vector<AIPathSegment> copy(first, last);
        assign(copy.data(), copy.data() + copy.size());
        return;
    }
    const auto count = std::size_t(last - first);
    // With size_ at 0, own copies no old segments into a new block.
    size_ = 0;
    if (count == 0) {
        release();
        return;
    }
    std::memcpy(own(count), first, count * sizeof(AIPathSegment));
    size_ = std::uint32_t(count);
}

} // namespace host::model
