/*
 * Runs a prefab's builder inside a BuildScope of the parent's engine, or of the current engine for
 * a root object.
 */
#include "platform/engine/Prefab.hpp"

#include "platform/engine/Engine.hpp"

#include <stdexcept>

namespace eng {

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab) throw std::logic_error("Instantiate: prefab '" + prefab.name + "' has no builder");
    Engine& engine = parent ? parent->engine() : Engine::Require();
    Engine::BuildScope scope(engine);
    return prefab.build(parent);
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, GameObject* parent) {
    if (!prefab) throw std::logic_error("Instantiate: prefab '" + prefab.name + "' has no builder");
    Engine& engine = parent ? parent->engine() : Engine::Require();
    Engine::BuildScope scope(engine);
    GameObject* obj = prefab.build(parent);
    // The scope is still open, so the position is set before Awake of the new components; a
    // builder may return null.
    if (obj) obj->SetPosition(position);
    return obj;
}

} // namespace eng
