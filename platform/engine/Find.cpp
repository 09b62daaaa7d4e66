/*
 * Looks up objects in two ways. The tag and name searches forward to the engine that is current at
 * the time of the call, and give null or an empty vector when there is none. The path searches ask
 * no engine: they walk child lists one name at a time.
 */
#include "platform/engine/Find.hpp"

#include <algorithm>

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

namespace {

GameObject* Named(const std::vector<GameObject*>& among, std::string_view name) {
    const auto it =
        std::find_if(among.begin(), among.end(), [&](const GameObject* go) { return go->name == name; });
    return it == among.end() ? nullptr : *it;
}

} // namespace

GameObject* FindChild(const std::vector<GameObject*>& roots, std::string_view path) {
    const std::size_t slash = path.find('/');
    GameObject* root = Named(roots, path.substr(0, slash));
    // For "Card/" the rest is empty, so the result is the root itself.
    return slash == std::string_view::npos ? root : FindChild(root, path.substr(slash + 1));
}

GameObject* FindChild(GameObject* from, std::string_view path) {
    if (!from || path.empty()) return from;
    for (std::size_t begin = 0; from && begin <= path.size();) {
        // For "Face/Ok" the pieces are 0 to 4, then 5 to 7; begin becomes 8 and the loop ends.
        const std::size_t end = std::min(path.find('/', begin), path.size());
        from = Named(from->children(), path.substr(begin, end - begin));
        begin = end + 1;
    }
    return from;
}

} // namespace eng
