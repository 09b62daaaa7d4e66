/*
 * Owns and drives the coroutines of a component. StartRoutine and Invoke put each one in a slot of
 * routines_ and run it at once to its first wait; ResumeDue later continues those whose wait is
 * over. Two flags guard re-entry: a promise marked running is on the call stack and must not be
 * destroyed by a stop call, and resuming_ keeps slots from being erased while ResumeDue walks them
 * by index. A slot with a null handle is finished and waits for SweepRoutines.
 */
#include "platform/engine/Component.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"

#include <algorithm>
#include <utility>

namespace eng {

namespace {
std::uint64_t g_nextRoutineId = 0;

// Invoke is a routine of its own: it dies with its owner like any other.
Routine InvokeAfter(std::function<void()> fn, float seconds) {
    co_await Seconds(seconds);
    fn();
}

// Absorbs rounding in summed frame times: a wait until 1.0 is already due at 0.9999995.
constexpr double kTimeEpsilon = 1e-6;

// Resumes the innermost awaited routine of root. Returns true when root ended or was stopped (and is
// destroyed here); rethrows what the routine threw.
bool Drive(Routine::Handle root, Routine::Handle leaf) {
    auto& rp = root.promise();
    // Lets KillSlot see that this routine is executing, so a stop from inside it becomes a request
    // that is honoured below.
    rp.running = true;
    leaf.resume();
    rp.running = false;
    if (!root.done() && !rp.stopRequested) return false;
    // Copied out first, because the promise dies with the frame. A routine stopped before its end
    // reports no error.
    std::exception_ptr error = root.done() ? rp.error : nullptr;
    root.destroy();
    if (error) std::rethrow_exception(error);
    return true;
}

// Only the innermost routine holds the wait that matters; if root awaits A and A awaits B, this
// gives B.
Routine::Handle Leaf(Routine::Handle root) noexcept {
    Routine::Handle h = root;
    while (h.promise().child)
        h = h.promise().child;
    return h;
}
} // namespace

// Destroying a suspended frame also runs the destructors of its locals, so guards held by a
// routine still act.
Component::~Component() {
    for (RoutineSlot& s : routines_)
        if (s.handle) s.handle.destroy();
}

Transform& Component::transform() const {
    return go_->transform;
}

Engine& Component::engine() const {
    return go_->engine();
}

void Component::RefreshKinds() const {
    // The generation first: a kind registered meanwhile makes the next call look again.
    kindsGeneration_ = ComponentKind::Generation();
    kinds_ = ComponentKind::Compute(*this);
}

bool Component::CompareTag(std::string_view tag) const {
    return go_ && go_->CompareTag(tag);
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!go_) return;
    engine().TouchHierarchy();
    engine().Reconcile(this);
}

// Takes over the frame in every case: with a dead or inactive owner it is destroyed unrun and the
// handle returned is empty. The handle is also empty when the routine ends before its first wait.
RoutineHandle Component::StartRoutine(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!go_ || !alive() || dying_ || !go_->activeInHierarchy()) {
        h.destroy();
        return {};
    }
    h.promise().engine = &engine();
    // The slot is found again by id because the routine may start others while it runs, which can
    // move the elements of routines_.
    const std::uint64_t id = ++g_nextRoutineId;
    routines_.push_back({id, h, false});
    engine().AddRoutineOwner(this);
    const bool ended = [&] {
        try {
            return Drive(h, h);
        } catch (...) {
            // Drive has already destroyed the frame; a handle left here would be destroyed a
            // second time.
            for (RoutineSlot& s : routines_)
                if (s.id == id) s.handle = {};
            SweepRoutines();
            throw;
        }
    }();
    if (ended) {
        for (RoutineSlot& s : routines_)
            if (s.id == id) s.handle = {};
        SweepRoutines();
        return {};
    }
    return {id};
}

// Unlike StartRoutine, this does not ask for an active object. The slot is marked as an invoke, so
// StopAllRoutines passes it over and CancelInvoke finds it.
void Component::Invoke(std::function<void()> fn, float seconds) {
    if (!fn || !go_ || !alive() || dying_) return;
    Routine::Handle h = InvokeAfter(std::move(fn), seconds).release();
    h.promise().engine = &engine();
    routines_.push_back({++g_nextRoutineId, h, true});
    engine().AddRoutineOwner(this);
    // Runs up to its wait; cannot end here.
    Drive(h, h);
}

void Component::KillSlot(std::size_t index) {
    RoutineSlot& s = routines_[index];
    if (!s.handle) return;
    auto& p = s.handle.promise();
    if (p.running) {
        // It is on the call stack: it stops at its next wait.
        p.stopRequested = true;
        return;
    }
    // The slot is emptied before the frame goes, so a destructor in the frame that calls back into
    // this component finds nothing left to stop.
    Routine::Handle h = std::exchange(s.handle, {});
    h.destroy();
}

// Erasing during ResumeDue would shift the slots under its index; its guard sweeps when the pass
// ends.
void Component::SweepRoutines() {
    if (resuming_) return;
    std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

void Component::KillRoutines(bool includeInvokes) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (includeInvokes || !routines_[i].invoke) KillSlot(i);
    SweepRoutines();
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].id == handle.id && !routines_[i].invoke) KillSlot(i);
    SweepRoutines();
}

void Component::StopAllRoutines() {
    KillRoutines(false);
}

void Component::CancelInvoke() {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].invoke) KillSlot(i);
    SweepRoutines();
}

// A routine asked to stop no longer counts as running, though its frame lives until its next wait.
bool Component::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const RoutineSlot& s) {
        return s.id == handle.id && s.handle && !s.handle.promise().stopRequested;
    });
}

std::size_t Component::routineCount() const noexcept {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) {
            return s.handle && !s.invoke && !s.handle.promise().stopRequested;
        }));
}

bool Component::IsInvoking() const noexcept {
    return std::any_of(routines_.begin(), routines_.end(), [](const RoutineSlot& s) {
        return s.handle && s.invoke && !s.handle.promise().stopRequested;
    });
}

// Called separately for fixed steps and for frames; a wait of one sort is left alone by the other
// pass. The guard clears resuming_ and sweeps even when a routine throws. The result tells whether
// routines remain.
bool Component::ResumeDue(bool fixedPhase) {
    const TimeState& t = engine().time();
    struct Guard {
        Component* self;
        ~Guard() {
            self->resuming_ = false;
            self->SweepRoutines();
        }
    } guard{this};
    resuming_ = true;
    // Fixed before the loop, so routines started during this pass are not resumed until a later
    // one.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine::Handle root = routines_[i].handle;
        if (!root) continue;
        Routine::Handle leaf = Leaf(root);
        auto& lp = leaf.promise();
        bool due = false;
        using detail::WaitKind;
        if (fixedPhase) {
            due = lp.wait == WaitKind::FixedStep && t.fixedStepCount > lp.waitStamp;
        } else if (t.frameCount > lp.waitStamp) {
            switch (lp.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Seconds:
                due = t.time + kTimeEpsilon >= lp.waitUntil;
                break;
            case WaitKind::RealSeconds:
                due = t.unscaledTime + kTimeEpsilon >= lp.waitUntil;
                break;
            case WaitKind::Until: {
                // Marked running: the predicate may stop this very routine.
                auto& rp = root.promise();
                rp.running = true;
                due = !lp.predicate || lp.predicate();
                rp.running = false;
                // The predicate stopped its own routine: KillSlot could only leave a request, so
                // the frame is destroyed here without being resumed.
                if (rp.stopRequested) {
                    routines_[i].handle = {};
                    root.destroy();
                    continue;
                }
                break;
            }
            case WaitKind::FixedStep:
            case WaitKind::Child:
                break;
            }
        }
        if (!due) continue;
        // Cleared before resuming, because the routine sets its next wait while it runs and
        // clearing afterwards would wipe it.
        lp.wait = WaitKind::None;
        lp.predicate = nullptr;
        bool ended = false;
        try {
            ended = Drive(root, leaf);
        } catch (...) {
            routines_[i].handle = {};
            throw;
        }
        if (ended) routines_[i].handle = {};
    }
    return std::any_of(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return s.handle; });
}

} // namespace eng
