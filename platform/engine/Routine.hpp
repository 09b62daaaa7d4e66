#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace eng {

class Engine;

namespace detail {
enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, FixedStep, Until, Child };
}

// A timed routine: a C++20 coroutine that a Component starts with StartRoutine and that waits with
//   co_await Seconds(1.5f);      // game time: scaled, frozen while the time scale is 0
//   co_await RealSeconds(0.05f); // real time: runs at time scale 0 too
//   co_await NextFrame();
//   co_await NextFixedStep();    // none happen while the time scale is 0
//   co_await Until(pred);        // pred is checked once per frame
//   co_await OtherRoutine(args); // runs the other routine to its end first
// Write routines as member or free functions that take what they need as parameters: a coroutine lambda's
// captures die before the routine does. The owning component keeps the routine; it is stopped when the
// component's object is deactivated or destroyed, or by StopRoutine / StopAllRoutines.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Engine* engine = nullptr;
        Handle parent;
        Handle child;
        std::function<bool()> predicate;
        double waitUntil = 0.0;
        std::int64_t waitStamp = 0;
        detail::WaitKind wait = detail::WaitKind::None;
        bool running = false;
        bool stopRequested = false;
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) const noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const noexcept { return static_cast<bool>(h_); }

    // Awaiting a routine inside another runs it as a child: the parent resumes when the child ends and
    // stopping the parent stops the child.
    struct ChildAwaiter {
        Handle child;
        ~ChildAwaiter();
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    ChildAwaiter operator co_await() && noexcept {
        Handle h = h_;
        h_ = {};
        return ChildAwaiter{h};
    }

    // Gives up ownership of the coroutine frame (used by Component::StartRoutine).
    Handle release() noexcept {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    explicit Routine(Handle h) noexcept : h_(h) {}
    Handle h_;
};

// Waits for a number of seconds of game time (scaled by the time scale; does not move while it is 0).
struct Seconds {
    explicit Seconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for a number of seconds of real (unscaled) time.
struct RealSeconds {
    explicit RealSeconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase (after Update).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step's FixedUpdate calls.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first frame (after the current one) in which the predicate holds.
struct Until {
    explicit Until(std::function<bool()> pred) : predicate(std::move(pred)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Names one running routine so its owner can stop it; 0 means "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const noexcept { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

} // namespace eng
