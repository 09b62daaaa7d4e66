#pragma once

#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

using ListenerId = std::uint64_t;

// A listener that is removed when this object goes (or on Reset): for components and panels that
// listen only while they exist. Safe when the event went first.
class ScopedListener {
  public:
    ScopedListener() = default;
    ScopedListener(std::weak_ptr<void> eventLife, std::function<void()> remove)
        : life_(std::move(eventLife)), remove_(std::move(remove)) {}
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;
    ScopedListener(ScopedListener&& other) noexcept { *this = std::move(other); }
    ScopedListener& operator=(ScopedListener&& other) noexcept {
        if (this != &other) {
            Reset();
            life_ = std::move(other.life_);
            remove_ = std::move(other.remove_);
            other.remove_ = nullptr;
        }
        return *this;
    }
    ~ScopedListener() { Reset(); }

    void Reset() {
        if (remove_ && !life_.expired()) remove_();
        remove_ = nullptr;
        life_.reset();
    }
    bool connected() const { return remove_ && !life_.expired(); }

  private:
    std::weak_ptr<void> life_;
    std::function<void()> remove_;
};

// An event with ordered listeners (button clicks, slider changes). Listeners are added as functions
// (remove them by the returned id) or as owner + member function (remove them the same way, so
// "remove Next from the button" works). Listeners whose owner is a destroyed GameObject/Component are
// skipped. Removing or adding listeners during Invoke is safe: removed ones stop at once, added ones
// run from the next Invoke.
template <class... Args> class Event {
  public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId AddListener(Fn fn) {
        Entry e;
        e.id = nextId_++;
        e.fn = std::move(fn);
        e.live = static_cast<bool>(e.fn);
        return Push(std::move(e));
    }

    template <class Owner> ListenerId AddListener(Owner* owner, void (Owner::*method)(Args...)) {
        Entry e;
        e.id = nextId_++;
        e.owner = owner;
        e.method = MethodKey(method);
        if constexpr (std::is_base_of_v<Object, Owner>) {
            e.guard = Ref<Object>(static_cast<Object*>(owner));
            e.guarded = true;
        }
        e.fn = [owner, method](Args... args) { (owner->*method)(args...); };
        return Push(std::move(e));
    }

    // The listener stays until the returned object goes.
    [[nodiscard]] ScopedListener Listen(Fn fn) {
        const ListenerId id = AddListener(std::move(fn));
        if (!life_) life_ = std::make_shared<char>(0);
        return ScopedListener(life_, [this, id] { RemoveListener(id); });
    }

    // Removes every listener registered with this owner and member function; returns whether any was.
    template <class Owner> bool RemoveListener(Owner* owner, void (Owner::*method)(Args...)) {
        const auto key = MethodKey(method);
        return RemoveIf([&](const Entry& e) { return e.owner == owner && e.method == key; });
    }
    bool RemoveListener(ListenerId id) {
        return RemoveIf([&](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() {
        RemoveIf([](const Entry&) { return true; });
    }

    std::size_t ListenerCount() const {
        auto live = [](const Entry& e) { return e.live; };
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                                        std::count_if(pending_.begin(), pending_.end(), live));
    }

    void Invoke(Args... args) {
        ++depth_;
        struct Leave {
            Event* self;
            ~Leave() {
                if (--self->depth_ == 0) self->Settle();
            }
        } leave{this};
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];
            if (!e.live) continue;
            if (e.guarded && !e.guard) {
                e.live = false;
                continue;
            }
            e.fn(args...);
        }
    }

  private:
    using Key = std::array<unsigned char, 32>;
    struct Entry {
        ListenerId id = 0;
        const void* owner = nullptr;
        Key method{};
        Ref<Object> guard;
        bool guarded = false;
        bool live = true;
        Fn fn;
    };

    template <class M> static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer too large");
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    ListenerId Push(Entry e) {
        const ListenerId id = e.id;
        // While invoking, entries_ must not move: the running listener lives in it.
        (depth_ > 0 ? pending_ : entries_).push_back(std::move(e));
        return id;
    }

    template <class Pred> bool RemoveIf(Pred pred) {
        bool any = false;
        for (auto* list : {&entries_, &pending_})
            for (Entry& e : *list)
                if (e.live && pred(e)) {
                    // Only marked: the listener may be the one running right now.
                    e.live = false;
                    any = true;
                }
        if (depth_ == 0) Settle();
        return any;
    }

    void Settle() {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        for (Entry& e : pending_)
            if (e.live) entries_.push_back(std::move(e));
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    std::shared_ptr<char> life_; // made by the first Listen; its scoped listeners watch it
    ListenerId nextId_ = 1;
    int depth_ = 0;
};

} // namespace eng
