#pragma once

#include "platform/engine/Vector.hpp"

#include <functional>
#include <string>

namespace eng {

class GameObject;

// A named template: a builder that creates a fresh copy under the given parent (nullptr: a root object).
struct Prefab {
    std::string name;
    std::function<GameObject*(GameObject* parent)> build;

    explicit operator bool() const noexcept { return static_cast<bool>(build); }
};

// Builds a copy inside a BuildScope, so Awake/OnEnable of its components run after the builder has set
// their fields. Throws std::logic_error for an empty prefab or without a current engine.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
// Same, placed at a world position.
GameObject* Instantiate(const Prefab& prefab, Vec3 position, GameObject* parent = nullptr);

} // namespace eng
