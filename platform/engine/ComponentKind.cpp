/*
 * Hands out one bit per registered component kind and works out which bits a component carries.
 * Register appends a test to a shared table under a lock; Compute runs the tests below the
 * published count and caches the mask by concrete type in each thread, starting afresh once that
 * count has moved.
 */
#include "platform/engine/ComponentKind.hpp"

#include "platform/engine/Component.hpp"

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace eng {

namespace {

std::mutex g_registerLock;
std::array<std::atomic<ComponentKind::Test>, ComponentKind::kMaxKinds> g_tests{};

// Per thread, so engines on different threads never wait for one another.
struct TypeMasks {
    std::uint32_t count = ~0u;
    std::unordered_map<std::type_index, ComponentKind::Mask> masks;
};

} // namespace

ComponentKind::Mask ComponentKind::Register(Test test) {
    std::lock_guard lock(g_registerLock);
    const std::uint32_t n = count_.load(std::memory_order_relaxed);
    if (n >= static_cast<std::uint32_t>(kMaxKinds))
        throw std::length_error("eng::ComponentKind: more than 32 component kinds");
    // The test is stored before the count is released, so a thread whose acquire load sees the new
    // count also sees the test. The other way round it could call a null pointer.
    g_tests[n].store(test, std::memory_order_relaxed);
    count_.store(n + 1, std::memory_order_release);
    return Mask{1} << n;
}

ComponentKind::Mask ComponentKind::Compute(const Component& c) {
    thread_local TypeMasks cache;
    const std::uint32_t n = Generation();
    if (cache.count != n) {
        cache.masks.clear();
        cache.count = n;
    }
    const std::type_index type(typeid(c));
    if (auto it = cache.masks.find(type); it != cache.masks.end()) return it->second;
    Mask mask = 0;
    for (std::uint32_t i = 0; i < n; ++i)
        if (g_tests[i].load(std::memory_order_relaxed)(c)) mask |= Mask{1} << i;
    cache.masks.emplace(type, mask);
    return mask;
}

} // namespace eng
