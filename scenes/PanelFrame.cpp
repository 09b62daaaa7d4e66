/*
 * Finds nodes by path under one root and throws when a path leads nowhere, so a wrong path shows
 * up while the buttons are being bound and not at the first press.
 */
#include "scenes/PanelFrame.hpp"

#include "combat/Sfx.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/UiKit.hpp"

#include <algorithm>
#include <stdexcept>

PanelFrame PanelFrame::Build(const std::string& file, const std::string& node, eng::GameObject* parent) {
    return PanelFrame(file, UiKit::Pieces(file)->Build(node, parent));
}

eng::GameObject* PanelFrame::Node(const std::string& path) const {
    eng::GameObject* obj = eng::FindChild(root_, path);
    if (!obj) throw std::out_of_range(file_ + ".json: no node " + path);
    return obj;
}

void PanelFrame::Bind(const std::string& path, std::function<void()> fn) const {
    Bind(Node(path), std::move(fn));
}

void PanelFrame::Bind(eng::GameObject* button, std::function<void()> fn) {
    // The object must carry an eng::Button. The listener owns fn from here on.
    button->GetComponent<eng::Button>()->onClick.AddListener([fn = std::move(fn)] {
        PlaySfx("Click");
        fn();
    });
}
