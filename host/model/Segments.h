#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <vector>
// The fuzz build compiles the files that include qpdf's headers (which include this one) as C++17.
#if __cplusplus > 201703L
#include <span>
#endif

#include "hostapi/AITypes.h"

namespace host::model {

// A path's segments in one block, shared by the copies of an art until one of them changes its
// own: a duplicate of a path (the per-ink-layer output copies every painted path into a layer of
// its own) costs no second copy of its points. Reading never copies; any change through a
// non-const access first makes the block this path's own.
class Segments {
public:
    using value_type = AIPathSegment;
    using const_iterator = const AIPathSegment *;
    using iterator = AIPathSegment *;

    Segments() = default;
    Segments(std::initializer_list<AIPathSegment> segments) { assign(segments.begin(), segments.end()); }
    Segments(const std::vector<AIPathSegment> &segments) { assign(segments.data(), segments.data() + segments.size()); }
    Segments(const Segments &other) noexcept;
    Segments(Segments &&other) noexcept;
    Segments &operator=(const Segments &other) noexcept;
    Segments &operator=(Segments &&other) noexcept;
    ~Segments() { release(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const AIPathSegment *data() const { return block_ ? block_->items() : nullptr; }
    const AIPathSegment *begin() const { return data(); }
    const AIPathSegment *end() const { return data() + size_; }
    const AIPathSegment &operator[](std::size_t i) const { return data()[i]; }
    const AIPathSegment &front() const { return data()[0]; }
    const AIPathSegment &back() const { return data()[size_ - 1]; }
#if __cplusplus > 201703L
    operator std::span<const AIPathSegment>() const { return {data(), size_}; }
#endif

    // Changing them (the block is made this path's own first).
    AIPathSegment *data() { return own(size_); }
    AIPathSegment *begin() { return data(); }
    AIPathSegment *end() { return data() + size_; }
    AIPathSegment &operator[](std::size_t i) { return data()[i]; }
    AIPathSegment &back() { return data()[size_ - 1]; }
    void push_back(const AIPathSegment &segment);
    void resize(std::size_t count, const AIPathSegment &fill = {});
    void insert(const AIPathSegment *at, const AIPathSegment *first, const AIPathSegment *last);
    void erase(const AIPathSegment *first, const AIPathSegment *last);
    void assign(const AIPathSegment *first, const AIPathSegment *last);
    void clear() { resize(0); }

    // True when the two hold the same block (a copy that neither has changed).
    bool sharesWith(const Segments &other) const { return block_ && block_ == other.block_; }

private:
    // The block: a count of the paths holding it, then the segments.
    struct Block {
        std::atomic<std::uint32_t> holders;
        std::uint32_t capacity;
        AIPathSegment *items() { return reinterpret_cast<AIPathSegment *>(this + 1); }
        const AIPathSegment *items() const { return reinterpret_cast<const AIPathSegment *>(this + 1); }
    };
    static_assert(sizeof(Block) % alignof(AIPathSegment) == 0);

    // Makes the block this path's own with room for at least capacity segments; returns them.
    AIPathSegment *own(std::size_t capacity);
    void release() noexcept;
    // True when the segment lies in this path's block.
    bool holds(const AIPathSegment *at) const;

    Block *block_ = nullptr;
    std::uint32_t size_ = 0;
};

} // namespace host::model
