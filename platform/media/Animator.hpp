#pragma once
// Plays an AnimatorController on its object: named parameters (bools, triggers, ints, floats) drive the
// transitions between states; the current state's clip advances with the frame time and fires its timed
// events by calling the handlers registered under the event's function name.
//
// Per frame: first the transitions are checked (any-state ones, then the current state's; the first that
// holds is taken and consumes the triggers it tested), then the clip time advances by deltaTime × speed
// (scaled time, so nothing moves at time scale 0, unless updateMode is UnscaledTime). An event at time t
// fires in the frame whose advance covers t; an event at the very end of a non-looping clip fires once
// when the clip reaches its end, which is how a clip end becomes an event.

#include "platform/engine/Component.hpp"
#include "platform/media/AnimatorController.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Animator : public Component {
  public:
    enum class UpdateMode { Normal, UnscaledTime };
    using HandlerId = std::uint64_t;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) {
        SetController(std::move(controller));
    }

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;

    // Resets the parameters to their defaults and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Parameter ids, so callers can compute them once.
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool IsTriggerSet(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetInteger(std::string_view name, int value) {
        SetNumber(StringToHash(name), name, static_cast<float>(value));
    }
    int GetInteger(std::string_view name) const { return static_cast<int>(GetNumber(StringToHash(name))); }
    void SetFloat(std::string_view name, float value) { SetNumber(StringToHash(name), name, value); }
    float GetFloat(std::string_view name) const { return GetNumber(StringToHash(name)); }

    // Jumps to a state (no transition); unknown names are ignored.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    float stateTime() const { return time_; }
    // Seconds in the state divided by the clip length (keeps growing past 1 for a finished clip).
    float normalizedTime() const;

    // Handlers for animation events by function name. Several may share a name; all are called.
    HandlerId AddEventHandler(std::string functionName, std::function<void()> fn);
    HandlerId AddEventHandler(std::string functionName, std::function<void(const AnimationEvent&)> fn);
    void RemoveEventHandler(HandlerId id);

    // Advances by dt seconds as one frame would (Update calls it with the frame's time).
    void Tick(float dt);
    void Update() override;

  private:
    struct Param {
        int id;
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    struct Handler {
        HandlerId id;
        std::string name;
        std::function<void(const AnimationEvent&)> fn;
        bool live;
    };

    Param* FindParam(int id);
    const Param* FindParam(int id) const;
    void SetNumber(int id, std::string_view name, float value);
    float GetNumber(int id) const;
    bool Holds(const AnimatorCondition& c) const;
    void Enter(int state, float time);
    bool TryTransition();
    void FireRange(const AnimationClip& clip, float a, float b, bool includeEnd);
    void Fire(const AnimationEvent& ev);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<Handler> handlers_;
    HandlerId nextHandler_ = 1;
    int state_ = -1;
    float time_ = 0.0f;
    std::uint64_t stateGen_ = 0; // bumps on every state change, so events of a left state stop firing
    int firing_ = 0;
};

} // namespace eng
