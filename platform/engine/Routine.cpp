/*
 * Moves coroutine control between routines and records what a suspended one waits for. A timed
 * wait only fills in the promise (kind, stamp, deadline or predicate) and leaves the routine
 * suspended. Awaiting another routine links the two promises and switches straight to the child,
 * whose end switches back to the parent.
 */
#include "platform/engine/Routine.hpp"

#include "platform/engine/Engine.hpp"

namespace eng {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Assigning drops the frame held so far; the self-check keeps a routine from destroying
        // its own.
        if (h_) h_.destroy();
        h_ = other.h_;
        other.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// A finished child hands control straight back to the routine that awaited it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) const noexcept {
    Handle parent = self.promise().parent;
    if (parent) {
        // The links are cleared before the parent resumes, since it may start its next wait at
        // once.
        parent.promise().child = {};
        parent.promise().wait = detail::WaitKind::None;
        return parent;
    }
    // Without a parent, control returns to whoever resumed the routine, and the frame stays until
    // its owner destroys it.
    return std::noop_coroutine();
}

Routine::ChildAwaiter::~ChildAwaiter() {
    // The awaiter lives in the parent's frame, so destroying a waiting parent destroys the child
    // too.
    if (child) child.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& pp = parent.promise();
    auto& cp = child.promise();
    cp.parent = parent;
    // The child inherits the engine, so its waits read the same clock as the parent's.
    cp.engine = pp.engine;
    pp.child = child;
    pp.wait = detail::WaitKind::Child;
    return child; // the child runs at once up to its first wait
}

void Routine::ChildAwaiter::await_resume() {
    // An exception that ended the child surfaces at the parent's co_await; an empty routine just
    // continues.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace {
Engine* EngineOf(Routine::Handle h) noexcept {
    Engine* e = h.promise().engine;
    return e ? e : Engine::Current();
}

void Stamp(Routine::Handle h, detail::WaitKind kind, Engine* e) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    // The stamp tells a later frame or fixed step from the one in which the wait began.
    p.waitStamp =
        e ? (kind == detail::WaitKind::FixedStep ? e->time().fixedStepCount : e->time().frameCount) : 0;
}
} // namespace

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    Engine* e = EngineOf(h);
    Stamp(h, detail::WaitKind::Seconds, e);
    // At time 12.0 a wait of 1.5 ends at 13.5.
    h.promise().waitUntil = (e ? e->time().time : 0.0) + static_cast<double>(seconds);
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
    Engine* e = EngineOf(h);
    Stamp(h, detail::WaitKind::RealSeconds, e);
    h.promise().waitUntil = (e ? e->time().unscaledTime : 0.0) + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Stamp(h, detail::WaitKind::NextFrame, EngineOf(h));
}

void NextFixedStep::await_suspend(Routine::Handle h) const noexcept {
    Stamp(h, detail::WaitKind::FixedStep, EngineOf(h));
}

void Until::await_suspend(Routine::Handle h) noexcept {
    Stamp(h, detail::WaitKind::Until, EngineOf(h));
    h.promise().predicate = std::move(predicate);
}

} // namespace eng
