/*
 * Builds one screen file over a plain background and, when a path is given, isolates that node by
 * climbing from it to its root, opening each step and hiding the step's siblings. Problems come
 * back as text, including exceptions thrown while the screen is built.
 */
#include "scenes/ScreenPanel.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "scenes/Boot.hpp"
#include "scenes/UiKit.hpp"

#include <algorithm>
#include <vector>

namespace {

void Open(eng::GameObject* obj) {
    obj->SetActive(true);
    // Being active is not enough for a panel that starts transparent, so its group is made opaque
    // too.
    if (auto* group = obj->GetComponent<eng::CanvasGroup>()) group->alpha = 1.0f;
}

} // namespace

std::string BuildScreenPanel(eng::Engine& engine, const std::string& spec, const ContentRegistry& content) {
    // "battle/DeathScreen" splits into "battle" and "DeathScreen". With no slash the whole spec is
    // the file and the path is empty.
    const std::size_t slash = spec.find('/');
    const std::string file = spec.substr(0, slash);
    const std::string path = slash == std::string::npos ? "" : spec.substr(slash + 1);
    const auto names = UiKit::Screens().ScreenNames();
    if (std::find(names.begin(), names.end(), file) == names.end()) return "there is no screen file " + file;
    BootPersistentObjects(engine, content); // the stored language
    eng::Engine::BuildScope scope(engine);
    eng::GameObject* canvas = UiKit::CreateCanvas("PanelBackground", -1);
    UiKit::Background(canvas);
    try {
        const Screen screen = UiKit::Screens().Build(file);
        if (path.empty()) return {};
        // The canvas's name may be left out: "battle/DeathScreen".
        eng::GameObject* panel = screen.TryNode(path);
        // The path is tried as written first, then under each root in turn; the first match wins.
        for (std::size_t i = 0; !panel && i < screen.roots().size(); ++i)
            panel = screen.TryNode(screen.roots()[i]->name + "/" + path);
        if (!panel) return file + " has no node " + path;
        // Everything but the way down to the panel stays out of the picture.
        for (eng::GameObject* at = panel; at; at = at->parent()) {
            Open(at);
            std::vector<eng::GameObject*> siblings = screen.roots();
            // A root has no parent, so its siblings are the screen's other roots. The background
            // canvas is not one of them and stays visible.
            if (const eng::GameObject* up = at->parent()) {
                siblings.clear();
                for (std::size_t i = 0; i < up->childCount(); ++i)
                    siblings.push_back(up->GetChild(i));
            }
            for (eng::GameObject* other : siblings)
                if (other != at) other->SetActive(false);
        }
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}
