#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"

#include <string_view>
#include <vector>

namespace eng {

// Finding in the current engine. Only objects active in the hierarchy and not marked for destruction
// are found; search order is creation order.
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
GameObject* FindByName(std::string_view name);

// The descendant of `from` at a path of child names ("Card/Face/Ok"), active or not: at each step the
// first child of that name. nullptr when a step has no such child, or `from` is nullptr; an empty path
// is `from` itself.
GameObject* FindChild(GameObject* from, std::string_view path);
// The same among several roots: the path's first name picks the root.
GameObject* FindChild(const std::vector<GameObject*>& roots, std::string_view path);

template <class T> T* FindObjectOfType() {
    Engine* e = Engine::Current();
    return e ? e->FindObjectOfType<T>() : nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType() {
    Engine* e = Engine::Current();
    return e ? e->FindObjectsOfType<T>() : std::vector<T*>{};
}

} // namespace eng
