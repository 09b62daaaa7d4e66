#include "platform/engine/Find.hpp"

namespace eng {

GameObject* FindWithTag(std::string_view tag) {
    Engine* e = Engine::Current();
    return e ? e->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    Engine* e = Engine::Current();
    return e ? e->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

GameObject* FindByName(std::string_view name) {
    Engine* e = Engine::Current();
    return e ? e->FindByName(name) : nullptr;
}

} // namespace eng
