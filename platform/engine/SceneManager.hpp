#pragma once

#include <functional>
#include <map>

namespace eng {

class Engine;

// Scenes by index: a registry of builders. LoadScene takes effect at the end of the current frame:
// every root object not marked DontDestroyOnLoad is destroyed (OnDisable, OnDestroy), then the new
// scene's builder runs inside a BuildScope (Awake/OnEnable after the builder returns).
class SceneManager {
  public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void RegisterScene(int index, Builder builder);
    bool HasScene(int index) const { return builders_.count(index) != 0; }

    // Returns false (and changes nothing) for an index with no builder. A later call in the same frame wins.
    bool LoadScene(int index);
    // For start-up and tests, outside a frame: unloads and builds at once. Inside a frame it defers.
    bool LoadSceneNow(int index);

    int ActiveSceneIndex() const noexcept { return active_; } // -1 before the first load
    bool loadPending() const noexcept { return pending_ >= 0; }
    int pendingSceneIndex() const noexcept { return pending_; }

    // The current engine's scene manager (throws std::logic_error without one).
    static SceneManager& Get();

  private:
    friend class Engine;
    void ApplyPending();
    void Apply(int index);

    Engine& engine_;
    std::map<int, Builder> builders_;
    int active_ = -1;
    int pending_ = -1;
};

} // namespace eng
