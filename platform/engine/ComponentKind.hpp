#pragma once
// Bit flags for the component interfaces that per-frame walks look for (graphics, pointer handlers,
// layout), so a walk tests a bit instead of a dynamic_cast on every component of every object.
//
//   const ComponentKind::Mask graphic = ComponentKind::Of<Graphic>();
//   if (component->kinds() & graphic) ...
//
// A kind takes the next free bit the first time Of<I>() is asked for it; a component's mask covers every
// kind registered so far (it is worked out again, once per concrete type, when a new kind appears).
// Safe to use from several engines on several threads.

#include <atomic>
#include <cstdint>

namespace eng {

class Component;

class ComponentKind {
  public:
    using Mask = std::uint32_t;
    using Test = bool (*)(const Component&);
    static constexpr int kMaxKinds = 32;

    // The bit of interface or base class I.
    template <class I> static Mask Of() {
        static const Mask bit = Register(&Is<I>);
        return bit;
    }

    // Every registered kind c is (c's concrete type, looked up once per type and registration).
    static Mask Compute(const Component& c);
    // Changes whenever a kind is registered; a mask computed under an older one may lack bits.
    static std::uint32_t Generation() noexcept { return count_.load(std::memory_order_acquire); }

  private:
    template <class I> static bool Is(const Component& c) { return dynamic_cast<const I*>(&c) != nullptr; }
    static Mask Register(Test test);

    static inline std::atomic<std::uint32_t> count_{0};
};

} // namespace eng
