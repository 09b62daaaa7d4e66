#pragma once

#include <array>
#include <cstddef>
#include <vector>

// Lookups into the spell tables and balance lists by a level read from the store. A level past the end
// (a damaged or hand-edited record, or a short table) counts as 0 rather than reading out of bounds.

template <std::size_t N> int StatAt(const std::array<int, N>& table, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? table[static_cast<std::size_t>(i)] : 0;
}

template <class T> const T& ListAt(const std::vector<T>& list, int i) {
    static const T zero{};
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : zero;
}
