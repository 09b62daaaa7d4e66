#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class IClock;

// Owns the objects, their components and routines, the time and the scenes. One engine is current at a
// time on each thread (the most recently constructed live one there); GameObject::Create, Time::...,
// finding and Instantiate use it. Tests construct their own over a ManualClock.
//
// One frame (Step):
//   1. time: frameCount+1, deltaTime = realDt * timeScale (capped by maximumDeltaTime if set)
//   2. Start for components enabled since the last frame
//   3. fixed steps: while the accumulated scaled time holds 0.02 s: FixedUpdate, then NextFixedStep routines
//   4. Update
//   5. routines and Invoke calls whose waits are over; timed Destroy(obj, seconds)
//   6. LateUpdate
//   7. end of frame: deferred destroys (OnDisable, OnDestroy, Refs turn false), then a pending scene load
class Engine {
  public:
    explicit Engine(IClock& clock);
    ~Engine(); // destroys every object (OnDisable, OnDestroy), so singletons clear their statics
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() noexcept;
    static Engine& Require(); // throws std::logic_error without a current engine

    void Step(double realDt);
    // Takes the frame's real time from the clock's monotonic seconds since the previous call.
    void StepFromClock();
    bool inFrame() const noexcept { return inFrame_; }
    bool inFixedStep() const noexcept { return inFixedStep_; }

    // Application notifications, delivered to every active and enabled component: first to the scene's
    // own objects, then to the objects that survive scene loads, so a long-lived service (the save store)
    // acts on what the scene's components handed it in the same notification.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    IClock& clock() const noexcept { return clock_; }
    const TimeState& time() const noexcept { return time_; }
    TimeState& mutableTime() noexcept { return time_; }
    void SetTimeScale(float scale) noexcept { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
    SceneManager& scenes() noexcept { return scenes_; }
    // Live, read from the clock (not frame-stamped).
    double realtimeSinceStartup() const;

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* obj);
    void Destroy(GameObject* obj, float seconds);
    void Destroy(Component* component);

    // Defers Awake/OnEnable of components added while it lives until the outermost scope ends.
    class BuildScope {
      public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& engine_;
    };

    // Finding (active in hierarchy, not marked for destruction, creation order).
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindByName(std::string_view name) const;
    template <class T> T* FindObjectOfType() const {
        for (Component* c : components_)
            if (Findable(c))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (Findable(c))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    // Height of the UI canvas in canvas units (it is always 1080 wide): 1920 unless whoever shows the UI
    // (the window, a screenshot) sets it to fit a taller screen. Layout reads it every frame.
    float canvasHeight() const noexcept { return canvasHeight_; }
    void SetCanvasHeight(float height) noexcept {
        canvasHeight_ = height > 0.0f ? height : kReferenceCanvasHeight;
    }
    static constexpr float kReferenceCanvasHeight = 1920.0f;

    // Changes whenever an object or component comes or goes, is enabled or disabled, activated,
    // deactivated, reparented or reordered: walks over the hierarchy may keep what they found until then.
    std::uint64_t hierarchyVersion() const noexcept { return hierarchyVersion_; }
    // Unique among the engines of this process, so a cache can tell a new engine at an old address.
    std::uint64_t id() const noexcept { return id_; }

    std::size_t objectCount() const noexcept { return objects_.size(); }
    std::size_t componentCount() const noexcept { return components_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const noexcept { return objects_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend struct Seconds;
    friend struct RealSeconds;
    friend struct NextFrame;
    friend struct NextFixedStep;
    friend struct Until;

    static bool Findable(const Component* c) noexcept;
    static bool Findable(const GameObject* o) noexcept;
    template <class Fn> void BroadcastApplication(Fn&& notify);

    void Register(Component* c);
    void TouchHierarchy() noexcept { ++hierarchyVersion_; }
    void Reconcile(Component* c);
    void PropagateActive(GameObject* obj);
    void OnParentChanged(GameObject* obj);
    void AddRoutineOwner(Component* c);
    void RunStarts();
    void RunFixedSteps();
    void ResumeRoutines(bool fixedPhase);
    void RunTimedDestroys();
    void FlushAwakeQueue();
    void MarkForDestroy(GameObject* obj);
    void ProcessDestroys();
    void DestroyAllNow();
    void FreeDead();
    template <class Fn> void ForEachOn(Fn&& fn);

    IClock& clock_;
    Engine* previous_;
    TimeState time_;
    SceneManager scenes_;
    double startMonotonic_ = 0.0;
    double lastMonotonic_ = 0.0;
    double fixedAccumulator_ = 0.0;
    double scaledFrameDt_ = 0.0;
    bool inFrame_ = false;
    bool inFixedStep_ = false;
    bool shuttingDown_ = false;
    int buildDepth_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startScratch_;
    std::vector<Component*> awakeQueue_;
    std::vector<Component*> routineOwners_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    struct TimedDestroy {
        Ref<GameObject> target;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<GameObject*> scratchObjects_;
    std::vector<Component*> scratchComponents_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<GameObject*> lostComponents_;
    std::uint64_t nextSeq_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t id_;
    float canvasHeight_ = kReferenceCanvasHeight;
    bool anyDead_ = false;
};

} // namespace eng
