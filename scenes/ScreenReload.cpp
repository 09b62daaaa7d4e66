#include "scenes/ScreenReload.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/ContentRegistry.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "scenes/UiKit.hpp"

#include <iostream>

namespace {

// A plate over the whole scene with the error; a tap takes it away.
void ShowProblem(const std::string& problem) {
    if (eng::GameObject* old = eng::Engine::Require().FindByName(ScreenReloadNames::kProblem))
        eng::GameObject::Destroy(old);
    eng::GameObject* canvas = UiKit::CreateCanvas(ScreenReloadNames::kProblem, 5000);
    eng::GameObject* plate = UiKit::Shade(canvas, "Plate")->gameObject();
    UiKit::Label(
        plate, "Text", problem, {0.5f, 0.5f}, {1000, 1600}, {},
        UiKit::TextStyle{34, UiKit::Palette::kText, eng::TextAnchor::MiddleLeft, false, true, false});
    eng::Ref<eng::GameObject> self = canvas;
    plate->AddComponent<eng::Button>()->onClick.AddListener([self] {
        if (self) eng::GameObject::Destroy(self.get());
    });
}

} // namespace

std::string ReloadScreens(eng::Engine& engine, ContentRegistry& content,
                          const std::filesystem::path& assets) {
    try {
        // Both read and checked before either is used.
        ContentRegistry fresh = ContentRegistry::Load(assets);
        UiKit::ReloadKit(assets);
        content = std::move(fresh);
    } catch (const std::exception& e) {
        std::cerr << "tapforge: screens not reloaded: " << e.what() << "\n";
        eng::Engine::BuildScope scope(engine);
        ShowProblem(e.what());
        return e.what();
    }
    // The store keeps its own copy of the catalogue; an edited item shows from the rebuilt scene on.
    InventorySaver::Store().allItems = content.items();
    InventorySaver::Store().SaveWithTime();
    engine.scenes().LoadScene(engine.scenes().ActiveSceneIndex());
    return {};
}
