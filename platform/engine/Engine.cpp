/*
 * Runs the frame loop and the life of objects and components, from creation through hooks to
 * freeing. Reconcile compares a component's flags with the state of its object and calls the hooks
 * that are due; activation, build scopes and destruction all end up there. Enabling queues a
 * component for RunStarts, and the update passes skip it until it has started. Destroy only marks
 * and queues: ProcessDestroys runs the final hooks at the end of the frame, and FreeDead then
 * releases the memory, so raw pointers held by a running pass stay valid until the frame's hooks
 * are done.
 */
#include "platform/engine/Engine.hpp"

#include "platform/services/Clock.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace eng {

namespace {
// Per thread: engines on different threads (parallel simulations) each have their own current one.
thread_local Engine* g_current = nullptr;
std::atomic<std::uint64_t> g_nextEngineId{0};
constexpr double kStepEpsilon = 1e-9;
// Bounds the loops that rerun because hooks changed something, so two hooks that keep undoing each
// other, or an OnDestroy that keeps creating objects, cannot hang the frame.
constexpr int kMaxHookRounds = 64;
} // namespace

// Remembers the engine that was current on this thread, so the destructor can put it back. Ids are
// taken with a pre-increment and so start at 1.
Engine::Engine(IClock& clock) : clock_(clock), previous_(g_current), scenes_(*this), id_(++g_nextEngineId) {
    startMonotonic_ = lastMonotonic_ = clock_.MonotonicSeconds();
    g_current = this;
}

Engine::~Engine() {
    // Objects go first, while g_current is still untouched, so OnDisable and OnDestroy hooks can
    // still reach this engine through Current() when it is the current one.
    DestroyAllNow();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() noexcept {
    return g_current;
}

double Engine::realtimeSinceStartup() const {
    return clock_.MonotonicSeconds() - startMonotonic_;
}

Engine& Engine::Require() {
    if (!g_current) throw std::logic_error("eng::Engine: no engine is running (construct one first)");
    return *g_current;
}

// ---- the frame -------------------------------------------------------------------------------------

void Engine::Step(double realDt) {
    if (inFrame_) throw std::logic_error("eng::Engine::Step called from inside a frame");
    // A NaN, infinite or negative frame time counts as 0: the frame still runs and frameCount
    // still rises, but no time passes.
    if (!std::isfinite(realDt) || realDt < 0.0) realDt = 0.0;
    Engine* outer = g_current;
    g_current = this;
    inFrame_ = true;
    // Restores the flags and the thread's current engine on every way out. Without it a hook that
    // throws would leave inFrame_ set, and each later Step would be refused.
    struct Leave {
        Engine* self;
        Engine* outer;
        ~Leave() {
            self->inFrame_ = false;
            self->inFixedStep_ = false;
            g_current = outer;
        }
    } leave{this, outer};

    // Scaling comes before the cap. With realDt 0.5, timeScale 2 and maximumDeltaTime 0.25, scaled
    // is first 1.0 and then 0.25, while unscaledDeltaTime stays 0.5. The fixed steps are fed from
    // the capped value too.
    double scaled = realDt * static_cast<double>(time_.timeScale);
    if (time_.maximumDeltaTime > 0.0) scaled = std::min(scaled, time_.maximumDeltaTime);
    scaledFrameDt_ = scaled;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(realDt);
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;
    time_.unscaledTime += realDt;
    lastMonotonic_ = clock_.MonotonicSeconds();
    time_.realtimeSinceStartup = lastMonotonic_ - startMonotonic_;

    RunStarts();
    RunFixedSteps();
    ForEachOn([](Component* c) { c->Update(); });
    ResumeRoutines(false);
    RunTimedDestroys();
    ForEachOn([](Component* c) { c->LateUpdate(); });
    ProcessDestroys();
    scenes_.ApplyPending();
}

void Engine::StepFromClock() {
    // lastMonotonic_ is set inside Step, so a direct call to Step also restarts this interval. A
    // clock that went backwards gives a negative difference, which Step turns into 0.
    const double now = clock_.MonotonicSeconds();
    Step(now - lastMonotonic_);
}

template <class Fn> void Engine::ForEachOn(Fn&& fn) {
    // Components added during the pass wait for the next frame (they have not started yet).
    const std::size_t n = components_.size();
    // Goes by index because a hook that adds a component appends to components_, which may move
    // its storage and would invalidate an iterator.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->on_ && c->started_) fn(c);
    }
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    // The swap empties the live queue before any Start runs. A component enabled by a Start hook
    // therefore lands in startQueue_ and waits for the next frame, and the list being walked does
    // not grow.
    std::swap(startQueue_, startScratch_);
    struct Clear {
        std::vector<Component*>& v;
        ~Clear() { v.clear(); }
    } clear{startScratch_};
    for (std::size_t i = 0; i < startScratch_.size(); ++i) {
        Component* c = startScratch_[i];
        c->startQueued_ = false;
        // One that was disabled again before its first frame is queued anew by its next OnEnable.
        if (c->on_ && !c->started_) {
            // Set before the call, so a Start that disables and enables its own component is not
            // queued for a second Start.
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RunFixedSteps() {
    const double step = static_cast<double>(time_.fixedDeltaTime);
    if (step <= 0.0 || scaledFrameDt_ <= 0.0) return;
    fixedAccumulator_ += scaledFrameDt_;
    // A frame may run several steps or none: with a step of 0.02 and 0.05 accumulated, two steps
    // run and about 0.01 carries over. The epsilon lets a sum that rounding left just under a full
    // step still count as one.
    while (fixedAccumulator_ + kStepEpsilon >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        ++time_.fixedStepCount;
        inFixedStep_ = true;
        ForEachOn([](Component* c) { c->FixedUpdate(); });
        ResumeRoutines(true);
        inFixedStep_ = false;
    }
    // A step taken thanks to the epsilon can leave a tiny negative remainder, which is dropped
    // here.
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

void Engine::AddRoutineOwner(Component* c) {
    // The flag keeps each owner in the list once; a duplicate would have its routines resumed
    // twice in one phase.
    if (c->inRoutineOwners_) return;
    c->inRoutineOwners_ = true;
    routineOwners_.push_back(c);
}

void Engine::ResumeRoutines(bool fixedPhase) {
    if (routineOwners_.empty()) return;
    bool anyIdle = false;
    // The count is fixed up front, so an owner that joins while routines resume is not visited in
    // this pass.
    const std::size_t n = routineOwners_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = routineOwners_[i];
        if (!c->ResumeDue(fixedPhase)) anyIdle = true;
    }
    if (anyIdle)
        std::erase_if(routineOwners_, [](Component* c) {
            // Slots are checked again here, because a routine resumed later in the pass may have
            // started a new one on a component that had reported none left. Clearing the flag lets
            // AddRoutineOwner list the component again.
            const bool idle = std::none_of(c->routines_.begin(), c->routines_.end(),
                                           [](const Component::RoutineSlot& s) { return s.handle; });
            if (idle) c->inRoutineOwners_ = false;
            return idle;
        });
}

void Engine::RunTimedDestroys() {
    if (timedDestroys_.empty()) return;
    const double now = time_.time;
    std::vector<GameObject*> due;
    // Entries whose target is already gone are dropped. The small tolerance makes an object due at
    // 2.0 go in a frame whose time came out as 1.9999995 instead of one frame later.
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
        if (!t.target) return true;
        if (t.at > now + 1e-6) return false;
        due.push_back(t.target.get());
        return true;
    });
    for (GameObject* g : due)
        Destroy(g);
}

// ---- application notifications -------------------------------------------------------------------

template <class Fn> void Engine::BroadcastApplication(Fn&& notify) {
    const std::size_t n = components_.size();
    for (int pass = 0; pass < 2; ++pass) {
        const bool survivors = pass == 1;
        // The count taken on entry leaves out components added by a notification, and the second
        // bound guards against the list becoming shorter while notifications run.
        for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c->on_) continue;
            if (c->gameObject()->root()->survivesSceneLoad() == survivors) notify(c);
        }
    }
}

void Engine::SendApplicationPause(bool paused) {
    BroadcastApplication([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    BroadcastApplication([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
    BroadcastApplication([](Component* c) { c->OnApplicationQuit(); });
}

// ---- objects and the lifecycle --------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* obj = objects_.back().get();
    TouchHierarchy();
    if (parent) {
        if (&parent->engine() != this)
            throw std::invalid_argument("eng::Engine: parent belongs to another engine");
        obj->parent_ = parent;
        parent->children_.push_back(obj);
        // A new object has no components yet, so the parent's flags can be copied without running
        // hooks. Copying destroyPending_ makes a child created under a doomed parent count as
        // doomed at once.
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
        obj->destroyPending_ = parent->destroyPending_;
    }
    return obj;
}

void Engine::Register(Component* c) {
    // Numbers only rise, which lets ProcessDestroys restore creation order by sorting on them.
    c->seq_ = ++nextSeq_;
    components_.push_back(c);
    TouchHierarchy();
}

// Brings one component's hooks in line with its state. Hooks may change that state again (an OnEnable
// that deactivates its object), so it loops until nothing is left to do.
void Engine::Reconcile(Component* c) {
    // Each round runs at most one hook and then looks at the state afresh. A new enabled component
    // on an active object takes three rounds: Awake, OnEnable, then nothing left. Flags are set
    // before their hook, so a nested call for the same component does not run that hook again.
    for (int round = 0; round < kMaxHookRounds; ++round) {
        if (!c->alive()) return;
        GameObject* go = c->go_;
        if (!go->activeInHierarchy_ || c->dying_) {
            if (c->on_) {
                c->on_ = false;
                c->OnDisable();
                continue;
            }
            // Deactivation ends routines but keeps pending Invoke calls. A dying component on an
            // active object skips this, as ProcessDestroys ends both kinds after OnDestroy.
            if (!go->activeInHierarchy_) c->KillRoutines(false);
            return;
        }
        if (!c->awoken_) {
            // During a build the component is only queued, once, and FlushAwakeQueue brings it
            // back here when the outermost scope ends.
            if (buildDepth_ > 0) {
                if (!c->awakeQueued_) {
                    c->awakeQueued_ = true;
                    awakeQueue_.push_back(c);
                }
                return;
            }
            c->awoken_ = true;
            c->Awake();
            continue;
        }
        if (c->enabled_ && !c->on_) {
            c->on_ = true;
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                startQueue_.push_back(c);
            }
            c->OnEnable();
            continue;
        }
        if (!c->enabled_ && c->on_) {
            c->on_ = false;
            c->OnDisable();
            continue;
        }
        return;
    }
}

void Engine::PropagateActive(GameObject* obj) {
    std::vector<GameObject*> changed;
    auto walk = [&changed](auto& self, GameObject* g, bool parentActive) -> void {
        const bool now = g->activeSelf_ && parentActive;
        // An unchanged object ends the walk on its branch, since nothing below it can change
        // either. A child with activeSelf_ false thus stays off when its parent is switched on.
        if (now == g->activeInHierarchy_) return;
        g->activeInHierarchy_ = now;
        changed.push_back(g);
        for (GameObject* child : g->children_)
            self(self, child, now);
    };
    walk(walk, obj, obj->parent_ ? obj->parent_->activeInHierarchy_ : true);
    TouchHierarchy();
    // Hooks run only after the whole subtree has its new flags, so a hook sees a consistent
    // hierarchy and may reparent objects without disturbing the walk. Components are indexed
    // because a hook may add more.
    for (GameObject* g : changed)
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            Reconcile(g->components_[i].get());
}

void Engine::OnParentChanged(GameObject* obj) {
    // An object moved under a doomed parent becomes doomed with its subtree. One moved out from
    // under such a parent is spared, unless it is itself listed in destroyObjects_.
    const bool doomed =
        (obj->parent_ && obj->parent_->destroyPending_) ||
        std::find(destroyObjects_.begin(), destroyObjects_.end(), obj) != destroyObjects_.end();
    auto mark = [doomed](auto& self, GameObject* g) -> void {
        g->destroyPending_ = doomed;
        for (GameObject* child : g->children_)
            self(self, child);
    };
    if (obj->destroyPending_ != doomed) mark(mark, obj);
    TouchHierarchy();
    PropagateActive(obj);
}

void Engine::Destroy(GameObject* obj) {
    if (!obj || !obj->alive() || obj->destroyPending_) return;
    MarkForDestroy(obj);
}

void Engine::Destroy(GameObject* obj, float seconds) {
    if (!obj || !obj->alive()) return;
    if (seconds <= 0.0f) return Destroy(obj);
    // The deadline is in scaled game time, so it does not come closer while the time scale is 0.
    // Holding a Ref instead of a raw pointer lets the entry outlive its target.
    timedDestroys_.push_back({Ref<GameObject>(obj), time_.time + static_cast<double>(seconds)});
}

void Engine::Destroy(Component* component) {
    if (!component || !component->alive() || component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.push_back(component);
    TouchHierarchy();
}

void Engine::MarkForDestroy(GameObject* obj) {
    auto mark = [](auto& self, GameObject* g) -> void {
        g->destroyPending_ = true;
        for (GameObject* child : g->children_)
            self(self, child);
    };
    mark(mark, obj);
    // Only the top of the subtree is listed; ProcessDestroys walks down from it again and so also
    // picks up children added in the meantime.
    destroyObjects_.push_back(obj);
    TouchHierarchy();
}

// End of frame: OnDisable for everything going, then OnDestroy, then Refs turn false. Hooks may destroy
// more; those go in the next round.
void Engine::ProcessDestroys() {
    for (int round = 0; round < kMaxHookRounds && (!destroyObjects_.empty() || !destroyComponents_.empty());
         ++round) {
        std::vector<GameObject*> roots;
        roots.swap(destroyObjects_);
        std::vector<Component*> doomedComponents;
        doomedComponents.swap(destroyComponents_);
        scratchObjects_.clear();
        auto collect = [this](auto& self, GameObject* g) -> void {
            if (!g->alive()) return;
            scratchObjects_.push_back(g);
            for (GameObject* child : g->children_)
                self(self, child);
        };
        // The flag is tested again because a reparenting after Destroy may have cleared it.
        for (GameObject* g : roots)
            if (g->destroyPending_) collect(collect, g);
        // A subtree listed twice (child destroyed with its parent) is collected once.
        std::sort(scratchObjects_.begin(), scratchObjects_.end());
        scratchObjects_.erase(std::unique(scratchObjects_.begin(), scratchObjects_.end()),
                              scratchObjects_.end());

        scratchComponents_.clear();
        for (GameObject* g : scratchObjects_)
            for (auto& c : g->components_)
                if (!c->dying_) scratchComponents_.push_back(c.get());
        for (Component* c : doomedComponents)
            if (c->alive() && !c->dying_ && !c->go_->destroyPending_) {
                scratchComponents_.push_back(c);
                // The object outlives this component, so FreeDead has to visit it and take the
                // dead component out of its list. Components of doomed objects are freed along
                // with their object.
                lostComponents_.push_back(c->go_);
            }
        // Hooks run in creation order; a component listed twice runs once.
        std::sort(scratchComponents_.begin(), scratchComponents_.end(),
                  [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
        scratchComponents_.erase(std::unique(scratchComponents_.begin(), scratchComponents_.end()),
                                 scratchComponents_.end());
        // Copied: hooks may destroy more, which reuses the scratch lists in the next round.
        const std::vector<Component*> going = scratchComponents_;
        const std::vector<GameObject*> goingObjects = scratchObjects_;

        // All are marked before the first hook runs, so none of them can be enabled again or found
        // by a search from another's OnDisable. Reconcile treats dying_ as inactive and calls
        // OnDisable on those still on.
        for (Component* c : going)
            c->dying_ = true;
        for (Component* c : going)
            Reconcile(c);
        for (Component* c : going)
            if (c->awoken_) c->OnDestroy();
        // Marking dead waits until every OnDestroy has run, so these hooks can still use the other
        // components going in the same round.
        for (Component* c : going) {
            c->KillRoutines(true);
            c->MarkDead();
        }
        for (GameObject* g : goingObjects)
            g->MarkDead();
        if (!going.empty() || !goingObjects.empty()) anyDead_ = true;
    }
    FreeDead();
}

void Engine::FreeDead() {
    if (!anyDead_) return;
    anyDead_ = false;
    TouchHierarchy();
    auto gone = [](const Component* c) { return !c->alive() || !c->go_->alive(); };
    // The raw pointer lists are purged first, while the dead components and their objects are
    // still allocated, because the test reads both.
    std::erase_if(components_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(awakeQueue_, gone);
    std::erase_if(routineOwners_, gone);
    for (GameObject* g : lostComponents_)
        if (g->alive())
            std::erase_if(g->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
    lostComponents_.clear();
    for (auto& obj : objects_)
        if (!obj->alive() && obj->parent_ && obj->parent_->alive())
            std::erase(obj->parent_->children_, obj.get());
    // Dead objects move to the graveyard and their empty slots are erased before anything is
    // freed, so objects_ is already whole when the destructors run.
    for (auto& obj : objects_)
        if (!obj->alive()) graveyard_.push_back(std::move(obj));
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    graveyard_.clear();
}

void Engine::DestroyAllNow() {
    shuttingDown_ = true;
    for (int round = 0; round < kMaxHookRounds && !objects_.empty(); ++round) {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject* g = objects_[i].get();
            // Marking a root covers its children. Further rounds pick up objects that hooks
            // created during the previous one.
            if (!g->parent_ && g->alive()) {
                g->destroyPending_ = false;
                MarkForDestroy(g);
            }
        }
        ProcessDestroys();
    }
    // Whatever hooks kept creating is dropped without further hooks.
    for (auto& obj : objects_) {
        for (auto& c : obj->components_)
            c->MarkDead();
        obj->MarkDead();
    }
    anyDead_ = true;
    FreeDead();
    timedDestroys_.clear();
}

// ---- building --------------------------------------------------------------------------------------

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    // Scopes nest through the depth count, so an inner scope that ends leaves the queue alone.
    if (--engine_.buildDepth_ == 0) engine_.FlushAwakeQueue();
}

void Engine::FlushAwakeQueue() {
    std::vector<Component*> queued;
    // The queue is taken and the flags cleared before any hook runs, so an Awake that opens a
    // build scope of its own can queue components again.
    queued.swap(awakeQueue_);
    for (Component* c : queued)
        c->awakeQueued_ = false;
    for (Component* c : queued)
        Reconcile(c);
}

// ---- finding ---------------------------------------------------------------------------------------

bool Engine::Findable(const Component* c) noexcept {
    // A disabled component can still be found, since enabled_ is not looked at; only its object
    // has to be active.
    return c->alive() && !c->dying_ && !c->destroyPending_ && c->go_->activeInHierarchy_ &&
           !c->go_->destroyPending_;
}

bool Engine::Findable(const GameObject* o) noexcept {
    return o->alive() && o->activeInHierarchy_ && !o->destroyPending_;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    // Scans objects_ from the front, so the oldest match wins and the cost grows with the number
    // of objects.
    for (const auto& o : objects_)
        if (Findable(o.get()) && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (Findable(o.get()) && o->tag == tag) out.push_back(o.get());
    return out;
}

GameObject* Engine::FindByName(std::string_view name) const {
    for (const auto& o : objects_)
        if (Findable(o.get()) && o->name == name) return o.get();
    return nullptr;
}

} // namespace eng
