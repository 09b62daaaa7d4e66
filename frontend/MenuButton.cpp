#include "frontend/MenuButton.hpp"

#include "core/InventorySaver.hpp"
#include "platform/engine/SceneManager.hpp"

int MenuButton::HomeScene() {
    const int guide = InventorySaver::inv ? InventorySaver::inv->GetInt("Guide", 0) : 0;
    return guide > 4 ? 1 : 0;
}

void MenuButton::GoHome() {
    const int target = HomeScene();
    if (sc) {
        sc->FadeTo(target);
        return;
    }
    // A scene without a fader still saves before it goes.
    if (InventorySaver::inv) InventorySaver::inv->SaveWithTime();
    eng::SceneManager::Get().LoadScene(target);
}
