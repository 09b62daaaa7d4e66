/*
 * Plays a controller's state machine: each Update first tries one transition, then advances the
 * current state's clip and fires the events it passes. Parameters are floats looked up by hashed
 * name; conditions read them and a taken transition clears its triggers. Event handlers may change
 * the state, the controller or the handler list while they run, so the playback code copies what
 * it still needs and compares stateGen_ to notice a state change.
 */
#include "platform/media/Animator.hpp"

#include "platform/engine/Time.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u; // FNV-1a: stable across runs and builds
    // Read as unsigned char so that bytes above 127 hash alike whether or not plain char is
    // signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // The upper half of the hash range becomes negative, so a negative id is valid.
    return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Values set under the previous controller, or before there was one, are dropped; declared
    // parameters start from their defaults, and triggers start unset.
    params_.clear();
    state_ = -1;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters)
        params_.push_back({StringToHash(p.name), p.name, p.type,
                           p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue});
    Enter(controller_->defaultState, 0.0f);
}

Animator::Param* Animator::FindParam(int id) {
    for (Param& p : params_)
        if (p.id == id) return &p;
    return nullptr;
}
const Animator::Param* Animator::FindParam(int id) const {
    for (const Param& p : params_)
        if (p.id == id) return &p;
    return nullptr;
}

// Parameters the controller does not declare are still remembered, so setting one before a controller is
// assigned (or on a controller without it) does no harm and reads back.
void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id))
        p->value = value ? 1.0f : 0.0f;
    else
        params_.push_back({id, {}, AnimatorParameterType::Bool, value ? 1.0f : 0.0f});
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id);
    return p && p->value != 0.0f;
}
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id))
        p->value = 1.0f;
    else
        params_.push_back({id, {}, AnimatorParameterType::Trigger, 1.0f});
}
void Animator::ResetTrigger(int id) {
    // An unknown id needs no entry, since it already reads as unset.
    if (Param* p = FindParam(id)) p->value = 0.0f;
}
void Animator::SetNumber(int id, std::string_view name, float value) {
    if (Param* p = FindParam(id)) {
        // Int parameters drop the fraction toward zero: 2.7 is stored as 2 and -2.7 as -2. An
        // undeclared one is kept as a Float with its fraction.
        p->value = p->type == AnimatorParameterType::Int ? std::trunc(value) : value;
    } else {
        params_.push_back({id, std::string(name), AnimatorParameterType::Float, value});
    }
}
float Animator::GetNumber(int id) const {
    const Param* p = FindParam(id);
    return p ? p->value : 0.0f;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    // A parameter that was never set reads as 0, so IfNot holds for it and so does Less with a
    // positive threshold.
    const float v = GetNumber(StringToHash(c.parameter));
    switch (c.mode) {
    case ConditionMode::If:
        return v != 0.0f;
    case ConditionMode::IfNot:
        return v == 0.0f;
    case ConditionMode::Greater:
        return v > c.threshold;
    case ConditionMode::Less:
        return v < c.threshold;
    case ConditionMode::Equals:
        return v == c.threshold;
    case ConditionMode::NotEqual:
        return v != c.threshold;
    }
    return false;
}

void Animator::Enter(int state, float time) {
    state_ = state;
    time_ = time;
    // Counts every entry, even into the same state, so code that fires events can tell that
    // playback was restarted under it.
    ++stateGen_;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller_) return;
    const int s = controller_->FindState(state);
    // An unknown state name leaves the current state playing.
    if (s < 0) return;
    const AnimatorState& st = controller_->states[static_cast<std::size_t>(s)];
    const float len = st.clip >= 0 ? controller_->clips[static_cast<std::size_t>(st.clip)].length : 0.0f;
    // The start is a fraction of the clip: 0.5 in a clip of 2 s starts at 1 s. A state without a
    // clip starts at 0. Conditions are not tested and triggers stay set.
    Enter(s, normalizedTime * len);
}

std::string_view Animator::CurrentStateName() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states[static_cast<std::size_t>(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0.0f;
    const AnimatorState& st = controller_->states[static_cast<std::size_t>(state_)];
    if (st.clip < 0) return 0.0f;
    // Can pass 1 for a clip that does not loop, because its time keeps growing after the end.
    return time_ / controller_->clips[static_cast<std::size_t>(st.clip)].length;
}

// Takes the first transition, in the controller's order, whose exit time and conditions all hold,
// so at most one is taken per call. Needs a controller.
bool Animator::TryTransition() {
    const auto& ts = controller_->transitions;
    // Any-state transitions win over the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : ts) {
            const bool any = t.from < 0;
            if (pass == 0 ? !any : (any || t.from != state_)) continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // own target on every tick.
            if (any && t.to == state_ && !t.canTransitionToSelf) continue;
            // Compares the time reached by the previous tick, as Tick calls this before advancing.
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            bool ok = true;
            for (const AnimatorCondition& c : t.conditions)
                if (!Holds(c)) {
                    ok = false;
                    break;
                }
            if (!ok) continue;
            // Triggers are used up only by the transition taken; one that failed on another
            // condition leaves them set for a later tick.
            for (const AnimatorCondition& c : t.conditions)
                if (Param* p = FindParam(StringToHash(c.parameter));
                    p && p->type == AnimatorParameterType::Trigger)
                    p->value = 0.0f;
            Enter(t.to, 0.0f);
            return true;
        }
    }
    return false;
}

Animator::HandlerId Animator::AddEventHandler(std::string functionName, std::function<void()> fn) {
    // Wraps the plain callback so that both kinds share one list; an empty one is accepted and
    // does nothing.
    return AddEventHandler(std::move(functionName), std::function<void(const AnimationEvent&)>(
                                                        [f = std::move(fn)](const AnimationEvent&) {
                                                            if (f) f();
                                                        }));
}

Animator::HandlerId Animator::AddEventHandler(std::string functionName,
                                              std::function<void(const AnimationEvent&)> fn) {
    const HandlerId id = nextHandler_++;
    handlers_.push_back({id, std::move(functionName), std::move(fn), true});
    return id;
}

void Animator::RemoveEventHandler(HandlerId id) {
    for (Handler& h : handlers_)
        if (h.id == id) h.live = false;
    // While an event is being fired the entry is only marked dead, because erasing it would shift
    // the indexes Fire is walking; the outermost Fire erases it afterwards.
    if (firing_ == 0) std::erase_if(handlers_, [](const Handler& h) { return !h.live; });
}

void Animator::Fire(const AnimationEvent& ev) {
    // A depth count, not a flag: a handler may cause another event to fire, and only the outermost
    // call may erase entries.
    ++firing_;
    // Index loop: a handler may add handlers (they join from the next event).
    const std::size_t n = handlers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!handlers_[i].live || handlers_[i].name != ev.functionName) continue;
        auto fn = handlers_[i].fn; // the handler may remove itself
        fn(ev);
    }
    if (--firing_ == 0) std::erase_if(handlers_, [](const Handler& h) { return !h.live; });
}

// Fires the events with a <= t < b (and t == b when includeEnd), stopping if a handler changes the state.
void Animator::FireRange(const AnimationClip& clip, float a, float b, bool includeEnd) {
    const std::uint64_t gen = stateGen_;
    for (const AnimationEvent& ev : clip.events) {
        if (ev.time < a) continue;
        // Ends the scan at the first event past the range, so a clip's events must be sorted by
        // time. An event exactly at b is left for the next range, which starts there, so it fires
        // once.
        if (ev.time > b || (ev.time == b && !includeEnd)) break;
        // Copy: a handler may replace the controller and free the clip.
        AnimationEvent copy = ev;
        Fire(copy);
        // Setting an empty controller does not raise stateGen_, hence the second test.
        if (stateGen_ != gen || !controller_) return;
    }
}

void Animator::Tick(float dt) {
    if (!controller_ || state_ < 0) return;
    // Runs even when the step is zero, so a state without a clip, or a paused animator, can still
    // be left.
    TryTransition();
    const AnimatorState& st = controller_->states[static_cast<std::size_t>(state_)];
    // Clamped at zero, so a negative speed holds the clip still instead of playing it backwards.
    const float step = std::max(0.0f, dt * speed * st.speed);
    if (step <= 0.0f || st.clip < 0) return;
    const auto ctl = controller_; // keep the data alive while handlers run
    const AnimationClip& clip = ctl->clips[static_cast<std::size_t>(st.clip)];
    const float len = clip.length;
    const float prev = time_;
    time_ += step;
    const std::uint64_t gen = stateGen_;
    if (!clip.loop) {
        if (prev >= len) return; // finished earlier: its end event has fired
        // Only the event range stops at the clip's end; time_ itself runs on, which lets an exit
        // time of 1 be reached.
        const float cur = std::min(time_, len);
        FireRange(clip, prev, cur, cur >= len);
        return;
    }
    // Looping: walk the cycles the advance covers (a long frame fires each cycle's events, up to a cap).
    double cycle = std::floor(prev / len);
    // In a clip of 1 s, going from 0.9 to 1.2 covers 0.9 to 1.0 in cycle 0, end included, then 0
    // to 0.2 in cycle 1. Cycles beyond the cap fire no events.
    for (int guard = 0; guard < 64 && stateGen_ == gen; ++guard, cycle += 1.0) {
        const double start = cycle * len;
        if (start >= time_) break;
        const float a = static_cast<float>(std::max<double>(prev - start, 0.0));
        const float b = static_cast<float>(std::min<double>(time_ - start, len));
        FireRange(clip, a, b, b >= len);
    }
    // Wraps 1.2 to 0.2 in that clip. Skipped after a state change, since time_ then belongs to the
    // newly entered state.
    if (stateGen_ == gen && time_ >= len) time_ = std::fmod(time_, len);
}

void Animator::Update() {
    // Any mode other than Normal ignores the time scale, so such an animator keeps moving while
    // the game is paused.
    Tick(updateMode == UpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime());
}

} // namespace eng
