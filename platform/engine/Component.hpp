#pragma once

#include "platform/engine/ComponentKind.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class Engine;
struct Transform;

// Behaviour attached to a GameObject. The engine calls the hooks in this order:
//   Awake          once, when the component is added (or when its object is first active; inside a
//                  BuildScope / Instantiate / scene builder: when the build ends, so configured fields are
//                  seen)
//   OnEnable       each time it becomes active and enabled
//   Start          once, at the start of the first frame after it was first enabled, before any Update
//   FixedUpdate    once per fixed step (0.02 s of game time, accumulated; none while the time scale is 0)
//   Update         every frame;  routines resume after Update;  LateUpdate after that
//   OnDisable      when it stops being active and enabled (deactivation, SetEnabled(false), destruction)
//   OnDestroy      at the end of the frame it was destroyed in (only if it was awoken)
// OnApplicationPause/Focus/Quit reach every active, enabled component.
class Component : public Object {
  public:
    virtual ~Component();

    GameObject* gameObject() const noexcept { return go_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and OnEnable has run.
    bool isActiveAndEnabled() const noexcept { return on_; }
    // Marked for destruction at the end of this frame.
    bool destroyPending() const noexcept { return destroyPending_; }
    // The registered kinds this component is (see ComponentKind); set when it is added.
    ComponentKind::Mask kinds() const {
        if (kindsGeneration_ != ComponentKind::Generation()) RefreshKinds();
        return kinds_;
    }
    template <class I> bool Is() const {
        const ComponentKind::Mask bit = ComponentKind::Of<I>(); // first: it may register the kind
        return (kinds() & bit) != 0;
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine at once up to its first wait and keeps it until it ends or is stopped.
    // Refused (returns an empty handle) when the object is inactive or being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t routineCount() const noexcept;

    // Calls fn after `seconds` of game time. Survives deactivation; dies with the component or CancelInvoke.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();
    bool IsInvoking() const noexcept;

    // Shorthands for the same calls on the owning object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

  protected:
    Component() = default;

  private:
    friend class Engine;
    friend class GameObject;

    struct RoutineSlot {
        std::uint64_t id;
        Routine::Handle handle;
        bool invoke;
    };

    void RefreshKinds() const;
    void KillRoutines(bool includeInvokes);
    void KillSlot(std::size_t index);
    void SweepRoutines();
    // Resumes every routine whose wait is over in this phase; returns false once none are left.
    bool ResumeDue(bool fixedPhase);

    GameObject* go_ = nullptr;
    std::uint64_t seq_ = 0; // creation order, for hooks run in bulk
    std::vector<RoutineSlot> routines_;
    mutable ComponentKind::Mask kinds_ = 0;
    mutable std::uint32_t kindsGeneration_ = ~0u;
    bool enabled_ = true;
    bool awoken_ = false;
    bool on_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool awakeQueued_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;
    bool inRoutineOwners_ = false;
    bool resuming_ = false;
};

} // namespace eng

#include "platform/engine/GameObject.hpp"
