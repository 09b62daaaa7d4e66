#pragma once
// A first-in first-out queue that keeps the internal state of the runtime queue the save format
// comes from (a ring buffer with head, tail, size and a change counter), so that the stored
// bytes match the reference serializer's:
//  - a new queue has a 0-length array; Enqueue on a full array grows it to
//    max(2 * length, length + 4) (0 -> 4 -> 8 -> 16 ...), moving the live items to the front;
//  - version: +1 per Enqueue, Dequeue, Clear and growth;
//  - a dequeued slot keeps its old value (only the head moves).
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace eng {

template <class T> class DotNetQueue {
  public:
    DotNetQueue() = default;

    // Exact internal state as a stored stream holds it; tail follows from head and size.
    static DotNetQueue FromState(std::vector<T> array, int head, int size, int version) {
        const long long n = static_cast<long long>(array.size());
        if (size < 0 || size > n)
            throw std::invalid_argument("queue size " + std::to_string(size) + " is outside 0.." +
                                        std::to_string(n) + " (the array length)");
        if (n == 0 ? head != 0 : (head < 0 || head >= n))
            throw std::invalid_argument("queue head " + std::to_string(head) +
                                        " does not fit an array of length " + std::to_string(n));
        DotNetQueue q;
        q.array_ = std::move(array);
        q.head_ = head;
        q.size_ = size;
        q.tail_ = n == 0 ? 0 : static_cast<int>((head + size) % n);
        q.version_ = version;
        return q;
    }

    int Count() const { return size_; }
    int Capacity() const { return static_cast<int>(array_.size()); }
    int Head() const { return head_; }
    int Tail() const { return tail_; }
    int Version() const { return version_; }
    bool Empty() const { return size_ == 0; }

    void Enqueue(T value) {
        if (size_ == Capacity()) {
            long long cap = static_cast<long long>(array_.size()) * 2;
            if (cap < static_cast<long long>(array_.size()) + 4)
                cap = static_cast<long long>(array_.size()) + 4;
            SetCapacity(static_cast<int>(cap));
        }
        array_[static_cast<std::size_t>(tail_)] = std::move(value);
        tail_ = (tail_ + 1) % Capacity();
        ++size_;
        ++version_;
    }

    // Throws std::out_of_range on an empty queue.
    T Dequeue() {
        if (size_ == 0) throw std::out_of_range("DotNetQueue::Dequeue on an empty queue");
        T v = array_[static_cast<std::size_t>(head_)];
        head_ = (head_ + 1) % Capacity();
        --size_;
        ++version_;
        return v;
    }

    const T& Peek() const {
        if (size_ == 0) throw std::out_of_range("DotNetQueue::Peek on an empty queue");
        return array_[static_cast<std::size_t>(head_)];
    }

    void Clear() {
        head_ = tail_ = size_ = 0;
        ++version_;
    }

    // Item i counted from the front.
    const T& At(int i) const {
        if (i < 0 || i >= size_) throw std::out_of_range("DotNetQueue index " + std::to_string(i));
        return array_[static_cast<std::size_t>((head_ + i) % Capacity())];
    }

    bool Contains(const T& value) const {
        for (int i = 0; i < size_; ++i)
            if (At(i) == value) return true;
        return false;
    }

    // Live items, front first.
    std::vector<T> ToVector() const {
        std::vector<T> out;
        out.reserve(static_cast<std::size_t>(size_));
        for (int i = 0; i < size_; ++i)
            out.push_back(At(i));
        return out;
    }

    // The whole ring buffer.
    const std::vector<T>& Array() const { return array_; }

    friend bool operator==(const DotNetQueue& a, const DotNetQueue& b) {
        return a.array_ == b.array_ && a.head_ == b.head_ && a.size_ == b.size_ && a.version_ == b.version_;
    }

  private:
    void SetCapacity(int capacity) {
        std::vector<T> grown(static_cast<std::size_t>(capacity));
        for (int i = 0; i < size_; ++i)
            grown[static_cast<std::size_t>(i)] = At(i);
        array_ = std::move(grown);
        head_ = 0;
        tail_ = size_ == capacity ? 0 : size_;
        ++version_;
    }

    std::vector<T> array_;
    int head_ = 0;
    int tail_ = 0;
    int size_ = 0;
    int version_ = 0;
};

} // namespace eng
