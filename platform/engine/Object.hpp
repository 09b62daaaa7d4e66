#pragma once

#include <cstdint>

namespace eng {

template <class T> class Ref;

namespace detail {
// Shared between an object and every Ref to it; outlives the object while Refs remain.
struct LifeToken {
    std::uint32_t refs = 1;
    bool alive = true;
};
} // namespace detail

// Base of everything a Ref can point at (GameObject and Component). Not copyable: identity matters.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the engine has destroyed the object (at the end of the frame it was destroyed in).
    bool alive() const noexcept { return !dead_; }

  protected:
    Object() = default;
    ~Object();

  private:
    template <class> friend class Ref;
    friend class Engine;

    detail::LifeToken* AcquireToken() const;
    void MarkDead() noexcept;

    mutable detail::LifeToken* life_ = nullptr;
    bool dead_ = false;
};

} // namespace eng
