/*
 * Looks nodes up from the top objects; Node turns TryNode's null into an exception, so its result
 * needs no check.
 */
#include "frontend/Screen.hpp"

#include "platform/engine/Find.hpp"

eng::GameObject* Screen::TryNode(const std::string& path) const {
    return eng::FindChild(roots_, path);
}

eng::GameObject* Screen::Node(const std::string& path) const {
    eng::GameObject* go = TryNode(path);
    if (!go) throw std::out_of_range(file_ + ": no node " + path);
    return go;
}
