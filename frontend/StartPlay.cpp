/*
 * Takes the player from the play button to a scene picked by the stored tutorial step.
 * CheckForPlay goes straight to Play when either progress key exists, and otherwise opens the
 * question panel. NoGuide stores its skip values first and then calls Play, which reads the step
 * back from the store.
 */
#include "frontend/StartPlay.hpp"

#include "combat/CombatKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/FrontendKeys.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"

#include <array>

int StartPlay::SceneForGuide(int guide) {
    static constexpr std::array<int, 19> kScenes{3, 10, 9, 3, 3, 3, 1, 5, 1, 2, 1, 1, 1, 1, 7, 1, 1, 1, 8};
    // Step 2 gives scene 9; step 19, which NoGuide stores, lies past the table and gives scene 1,
    // as a negative step does.
    const int scene = guide >= 0 && guide <= 18 ? kScenes[static_cast<std::size_t>(guide)] : 1;
    eng::Engine* engine = eng::Engine::Current();
    // With no current engine the scene cannot be looked up, and the table's answer stands.
    return engine && !engine->scenes().HasScene(scene) ? 1 : scene;
}

void StartPlay::CheckForPlay() {
    InventorySaver* store = InventorySaver::inv;
    if (store && (store->HasKey(CombatKeys::Guide) || store->HasKey(FrontendKeys::Step))) {
        Play();
        return;
    }
    if (guideCheckPanel) guideCheckPanel->SetActive(true);
}

void StartPlay::Play() {
    if (guideCheckPanel) guideCheckPanel->SetActive(false);
    const int guide = InventorySaver::Store().GetInt(CombatKeys::Guide, 0);
    const int scene = SceneForGuide(guide);
    if (sc) {
        sc->FadeTo(scene);
    } else {
        InventorySaver::Store().SaveWithTime();
        eng::SceneManager::Get().LoadScene(scene);
    }
}

void StartPlay::NoGuide() {
    if (InventorySaver* store = InventorySaver::inv) {
        store->SetInt(CombatKeys::Guide, 19);
        store->SetInt(ItemsKeys::CharacterOnce, 1);
        store->SetInt(FrontendKeys::FirstForge, 1);
        store->SetInt(FrontendKeys::FirstCave, 1);
    }
    Play();
}
