#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A completion callback: an ordered list of parameterless targets.
// Assign replaces every target, Add appends one, Invoke runs them in order.
// Changing the callback from inside one of its targets is safe; the change applies to the next Invoke.
class Callback {
  public:
    using Target = std::function<void()>;

    Callback() = default;
    Callback(Target target) { Assign(std::move(target)); }

    void Assign(Target target) {
        targets_.clear();
        if (target) targets_.push_back(std::move(target));
    }
    void Add(Target target) {
        if (target) targets_.push_back(std::move(target));
    }
    void Clear() noexcept { targets_.clear(); }
    std::size_t Count() const noexcept { return targets_.size(); }
    explicit operator bool() const noexcept { return !targets_.empty(); }

    void Invoke() const {
        if (targets_.empty()) return;
        const std::vector<Target> snapshot = targets_;
        for (const Target& t : snapshot)
            t();
    }
    void operator()() const { Invoke(); }

    Callback& operator=(Target target) {
        Assign(std::move(target));
        return *this;
    }
    Callback& operator+=(Target target) {
        Add(std::move(target));
        return *this;
    }

  private:
    std::vector<Target> targets_;
};

} // namespace eng
