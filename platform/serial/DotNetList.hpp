#pragma once
// A growable list that keeps the same internal state as the runtime list the save format comes
// from: a backing array whose length is the capacity, a live size and a change counter. The
// stored form writes the whole backing array and the counter, so a record written from here is
// byte-identical to one written by the reference serializer only if both evolve the same way:
//  - capacity: exact for construction from items; Add on a full array grows 0 -> 4 -> 8 -> ...
//  - version: +1 on every Add, Insert, indexer set, Remove, RemoveAt and Clear.
//  - slots freed by RemoveAt/Clear keep their old value (the runtime leaves value-type slots as
//    they are); a growth copies only the live items into a zeroed array.
#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace eng {

template <class T> class DotNetList {
  public:
    DotNetList() = default;
    // Like construction from a collection: capacity == count, version 0.
    explicit DotNetList(std::vector<T> items)
        : items_(std::move(items)), size_(static_cast<int>(items_.size())) {}
    DotNetList(std::initializer_list<T> items) : DotNetList(std::vector<T>(items)) {}

    static DotNetList WithCapacity(int capacity) {
        if (capacity < 0) throw std::invalid_argument("DotNetList: negative capacity");
        DotNetList l;
        l.items_.resize(static_cast<std::size_t>(capacity));
        return l;
    }

    // Exact internal state, as a stored stream holds it: `backing` is the whole array (its length
    // is the capacity), the first `size` entries are live.
    static DotNetList FromState(std::vector<T> backing, int size, int version) {
        if (size < 0 || static_cast<std::size_t>(size) > backing.size())
            throw std::invalid_argument("list size " + std::to_string(size) + " is outside 0.." +
                                        std::to_string(backing.size()) + " (the backing array length)");
        DotNetList l;
        l.items_ = std::move(backing);
        l.size_ = size;
        l.version_ = version;
        return l;
    }

    int Count() const { return size_; }
    int Capacity() const { return static_cast<int>(items_.size()); }
    int Version() const { return version_; }
    bool Empty() const { return size_ == 0; }

    const T& operator[](int index) const { return items_[Check(index)]; }
    // The indexer's setter.
    void Set(int index, T value) {
        items_[Check(index)] = std::move(value);
        ++version_;
    }

    void Add(T value) {
        if (size_ == Capacity()) Grow(size_ + 1);
        items_[static_cast<std::size_t>(size_++)] = std::move(value);
        ++version_;
    }

    void Insert(int index, T value) {
        if (index < 0 || index > size_)
            throw std::out_of_range("DotNetList::Insert index " + std::to_string(index));
        if (size_ == Capacity()) Grow(size_ + 1);
        std::move_backward(items_.begin() + index, items_.begin() + size_, items_.begin() + size_ + 1);
        items_[static_cast<std::size_t>(index)] = std::move(value);
        ++size_;
        ++version_;
    }

    void RemoveAt(int index) {
        Check(index);
        std::move(items_.begin() + index + 1, items_.begin() + size_, items_.begin() + index);
        --size_;
        ++version_;
    }

    bool Remove(const T& value) {
        int i = IndexOf(value);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }

    void Clear() {
        size_ = 0;
        ++version_;
    }

    int IndexOf(const T& value) const {
        for (int i = 0; i < size_; ++i)
            if (items_[static_cast<std::size_t>(i)] == value) return i;
        return -1;
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    // Live items, front to back.
    std::span<const T> Items() const { return {items_.data(), static_cast<std::size_t>(size_)}; }
    // The whole backing array, live items first.
    std::span<const T> Backing() const { return {items_.data(), items_.size()}; }
    std::vector<T> ToVector() const { return {items_.begin(), items_.begin() + size_}; }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.begin() + size_; }

    // Same contents and same internal state (what decides the stored bytes).
    friend bool operator==(const DotNetList& a, const DotNetList& b) {
        return a.size_ == b.size_ && a.version_ == b.version_ && a.items_ == b.items_;
    }

  private:
    std::size_t Check(int index) const {
        if (index < 0 || index >= size_)
            throw std::out_of_range("DotNetList index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(size_ - 1));
        return static_cast<std::size_t>(index);
    }

    void Grow(int min) {
        constexpr int kMaxArrayLength = 0x7FEFFFFF;
        long long cap = items_.empty() ? 4 : static_cast<long long>(items_.size()) * 2;
        if (cap > kMaxArrayLength) cap = kMaxArrayLength;
        if (cap < min) cap = min;
        std::vector<T> grown(static_cast<std::size_t>(cap));
        std::move(items_.begin(), items_.begin() + size_, grown.begin());
        items_ = std::move(grown);
    }

    std::vector<T> items_;
    int size_ = 0;
    int version_ = 0;
};

} // namespace eng
