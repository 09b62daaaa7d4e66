#pragma once

#include "platform/engine/Object.hpp"

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace eng {

// GCC 12 at -O2 cannot see that a life token is freed only by its last holder and warns about the
// counts of other Refs inlined beside that one; the warning stays on everywhere else.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

// Weak handle to a GameObject or Component: turns false once its target is destroyed.
// Keep Refs (never raw pointers) to other objects' components across frames.
template <class T> class Ref {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> points at a GameObject or a Component");

  public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* target)
        : ptr_(target), life_(target ? static_cast<const Object*>(target)->AcquireToken() : nullptr) {
        if (life_ && !life_->alive) Release();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    Ref(const Ref& other) noexcept : ptr_(other.ptr_), life_(other.life_) {
        if (life_) ++life_->refs;
    }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), life_(other.life_) {
        other.ptr_ = nullptr;
        other.life_ = nullptr;
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(ptr_, other.ptr_);
        std::swap(life_, other.life_);
        return *this;
    }
    ~Ref() { Release(); }

    // The target, or nullptr once it is gone.
    T* get() const noexcept { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const noexcept { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) throw std::logic_error("eng::Ref: the target was destroyed or never set");
        return *p;
    }
    void reset() noexcept { Release(); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.get() == b; }

  private:
    void Release() noexcept {
        if (life_ && --life_->refs == 0) delete life_;
        life_ = nullptr;
        ptr_ = nullptr;
    }

    T* ptr_ = nullptr;
    detail::LifeToken* life_ = nullptr;
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace eng
