#include "frontend/MenuButton.hpp"

#include "combat/CombatKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/SceneManager.hpp"

int MenuButton::HomeScene() {
    const int guide = InventorySaver::Store().GetInt(CombatKeys::Guide, 0);
    return guide > 4 ? 1 : 0;
}

void MenuButton::GoHome() {
    const int target = HomeScene();
    if (sc) {
        sc->FadeTo(target);
        return;
    }
    // A scene without a fader still saves before it goes.
    InventorySaver::Store().SaveWithTime();
    eng::SceneManager::Get().LoadScene(target);
}
