#include "scenes/PanelFrame.hpp"

#include "combat/Sfx.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/UiKit.hpp"

#include <algorithm>
#include <stdexcept>

PanelFrame PanelFrame::Build(const std::string& file, const std::string& node, eng::GameObject* parent) {
    return PanelFrame(file, UiKit::Pieces(file)->Build(node, parent));
}

eng::GameObject* PanelFrame::Node(const std::string& path) const {
    eng::GameObject* obj = root_;
    std::size_t begin = 0;
    while (obj && begin < path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        eng::GameObject* found = nullptr;
        for (eng::GameObject* c : obj->children())
            if (c->name == name) found = c;
        obj = found;
        begin = end + 1;
    }
    if (!obj) throw std::out_of_range(file_ + ".json: no node " + path);
    return obj;
}

void PanelFrame::Bind(const std::string& path, std::function<void()> fn) const {
    Bind(Node(path), std::move(fn));
}

void PanelFrame::Bind(eng::GameObject* button, std::function<void()> fn) {
    button->GetComponent<eng::Button>()->onClick.AddListener([fn = std::move(fn)] {
        PlaySfx("Click");
        fn();
    });
}
