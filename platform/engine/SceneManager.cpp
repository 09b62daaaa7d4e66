/*
 * Keeps scene builders by index and swaps scenes by destroying the old root objects and running
 * the new builder. A request made during a frame only sets the pending index, which ApplyPending
 * acts on later; outside a frame LoadSceneNow swaps directly.
 */
#include "platform/engine/SceneManager.hpp"

#include "platform/engine/Engine.hpp"

#include <stdexcept>

namespace eng {

void SceneManager::RegisterScene(int index, Builder builder) {
    if (!builder)
        throw std::invalid_argument("SceneManager::RegisterScene: empty builder for scene " +
                                    std::to_string(index));
    // Registering an index again replaces its builder.
    builders_[index] = std::move(builder);
}

bool SceneManager::LoadScene(int index) {
    if (!HasScene(index)) return false;
    pending_ = index;
    return true;
}

bool SceneManager::LoadSceneNow(int index) {
    if (!HasScene(index)) return false;
    // Here true means the load is queued, not that the scene is built.
    if (engine_.inFrame()) return LoadScene(index);
    Apply(index);
    return true;
}

SceneManager& SceneManager::Get() {
    return Engine::Require().scenes();
}

void SceneManager::ApplyPending() {
    if (pending_ >= 0) Apply(pending_);
}

void SceneManager::Apply(int index) {
    // Cleared first, so a LoadScene call from a destroy hook or the builder stays pending.
    pending_ = -1;
    active_ = index;
    // Snapshot by index: OnDestroy hooks may create objects, which belong to the next scene.
    auto& objects = engine_.objects_;
    const std::size_t n = objects.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* g = objects[i].get();
        // Only roots are picked, because children go with their parent.
        if (!g->parent() && !g->survivesSceneLoad() && g->alive()) engine_.Destroy(g);
    }
    engine_.ProcessDestroys();
    // Copied: the builder may register scenes.
    Builder build = builders_.at(index);
    Engine::BuildScope scope(engine_);
    build(engine_);
}

} // namespace eng
