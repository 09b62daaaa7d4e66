#include "frontend/Screen.hpp"

namespace {

eng::GameObject* Child(const std::vector<eng::GameObject*>& among, const std::string& name) {
    for (eng::GameObject* go : among)
        if (go->name == name) return go;
    return nullptr;
}

std::vector<eng::GameObject*> Children(const eng::GameObject* go) {
    std::vector<eng::GameObject*> out;
    for (std::size_t i = 0; i < go->childCount(); ++i)
        out.push_back(go->GetChild(i));
    return out;
}

} // namespace

eng::GameObject* Screen::TryNode(const std::string& path) const {
    eng::GameObject* at = nullptr;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        at = Child(at ? Children(at) : roots_, name);
        if (!at) return nullptr;
        begin = end + 1;
    }
    return at;
}

eng::GameObject* Screen::Node(const std::string& path) const {
    eng::GameObject* go = TryNode(path);
    if (!go) throw std::out_of_range(file_ + ": no node " + path);
    return go;
}
