// The members of a container art, front to back. Art is placed on top of a container (at the
// front of its list) as often as at its bottom, so the list keeps room before its first member
// as well as after its last: a member placed at either end costs constant time (amortised), and
// one placed or removed inside moves the members on the nearer side only. A vector moved every
// member for each art placed on top, so filling a large layer from the top took the square of
// its size. As small as a vector: a pointer and three 32-bit counts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace host::model {

template <class T>
class Members {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T &;
    using const_reference = const T &;
    using iterator = T *;
    using const_iterator = const T *;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    Members() = default;
    Members(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    Members(const std::vector<T> &values) { assign(values.data(), values.data() + values.size()); }
    Members(const Members &other) { assign(other.begin(), other.end()); }
    Members(Members &&other) noexcept { swap(other); }
    Members &operator=(const Members &other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    Members &operator=(Members &&other) noexcept
    {
        Members(std::move(other)).swap(*this);
        return *this;
    }
    Members &operator=(const std::vector<T> &values)
    {
        assign(values.data(), values.data() + values.size());
        return *this;
    }
    ~Members() { delete[] data_; }

    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    iterator begin() { return data_ + head_; }
    iterator end() { return begin() + size_; }
    const_iterator begin() const { return data_ + head_; }
    const_iterator end() const { return begin() + size_; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T &operator[](size_type i) { return begin()[i]; }
    const T &operator[](size_type i) const { return begin()[i]; }
    T &at(size_type i) { return i < size_ ? begin()[i] : throw std::out_of_range("member index"); }
    const T &at(size_type i) const { return i < size_ ? begin()[i] : throw std::out_of_range("member index"); }
    T &front() { return *begin(); }
    const T &front() const { return *begin(); }
    T &back() { return end()[-1]; }
    const T &back() const { return end()[-1]; }

    void push_back(const T &value) { insert(end(), value); }
    void clear()
    {
        head_ = 0;
        size_ = 0;
    }

    iterator insert(const_iterator at, const T &value)
    {
        std::size_t index = std::size_t(at - begin());
        const T copy = value; // the value may be a member
        if (index <= size_ / 2) {
            if (head_ == 0)
                grow();
            std::move(begin(), begin() + index, begin() - 1);
            --head_;
        } else {
            if (head_ + size_ == capacity_)
                grow();
            std::move_backward(begin() + index, end(), end() + 1);
        }
        ++size_;
        begin()[index] = copy;
        return begin() + index;
    }

    iterator erase(const_iterator at) { return erase(at, at + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        const std::size_t from = std::size_t(first - begin()), to = std::size_t(last - begin()), count = to - from;
        if (count == 0)
            return begin() + from;
        if (from < size_ - to) {
            std::move_backward(begin(), begin() + from, begin() + to);
            head_ += std::uint32_t(count);
        } else {
            std::move(begin() + to, end(), begin() + from);
        }
        size_ -= std::uint32_t(count);
        return begin() + from;
    }

    friend bool operator==(const Members &a, const Members &b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
    friend bool operator==(const Members &a, const std::vector<T> &b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

    void swap(Members &other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(head_, other.head_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

private:
    void assign(const T *first, const T *last)
    {
        const std::size_t count = std::size_t(last - first);
        if (count > capacity_) {
            T *data = new T[count];
            delete[] data_;
            data_ = data;
            capacity_ = std::uint32_t(count);
        }
        head_ = 0;
        size_ = std::uint32_t(count);
        std::copy(first, last, data_);
    }

    // Moves the members into a block with as much room again as they fill, half of it before
    // them and half after.
    void grow()
    {
        const std::size_t room = std::max<std::size_t>(4, size_);
        if (std::size_t(size_) + room > UINT32_MAX)
            throw std::length_error("too many members");
        T *data = new T[size_ + room];
        const std::uint32_t head = std::uint32_t(room / 2);
        std::copy(begin(), end(), data + head);
        delete[] data_;
        data_ = data;
        head_ = head;
        capacity_ = std::uint32_t(size_ + room);
    }

    T *data_ = nullptr;
    std::uint32_t head_ = 0, size_ = 0, capacity_ = 0;
};

} // namespace host::model
