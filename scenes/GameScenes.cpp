#include "scenes/GameScenes.hpp"

#include "platform/engine/Engine.hpp"
#include "scenes/ArmoryScene.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/Boot.hpp"
#include "scenes/BossScene.hpp"
#include "scenes/CavesScene.hpp"
#include "scenes/CharacterScene.hpp"
#include "scenes/ForgeScene.hpp"
#include "scenes/HelpersScene.hpp"
#include "scenes/ShopScene.hpp"
#include "scenes/SpellBookScene.hpp"
#include "scenes/StartScene.hpp"
#include "scenes/TutorialDialogue.hpp"

void RegisterGameScenes(eng::SceneManager& scenes, std::shared_ptr<const ContentRegistry> content) {
    // Whichever scene the game starts in, the surviving objects (save store, game-service manager,
    // achievement notice) come first; the battle scene's builder boots them itself.
    scenes.RegisterScene(0, [content](eng::Engine& e) {
        BootPersistentObjects(e, *content);
        BuildStartScene(e, *content);
    });
    // Every game scene carries the tutorial's conversations for its steps over its own widgets.
    auto add = [&](int index, void (*build)(eng::Engine&, const ContentRegistry&)) {
        scenes.RegisterScene(index, [content, index, build](eng::Engine& e) {
            build(e, *content);
            AttachTutorial(e, index, *content);
        });
    };
    add(BattleScene::kIndex, &BattleScene::Build);
    add(BossScene::kIndex, &BossScene::Build);
    add(CharacterScene::kIndex, &CharacterScene::Build);
    add(ForgeScene::kIndex, &ForgeScene::Build);
    add(CavesScene::kIndex, &CavesScene::Build);
    add(ShopScene::kIndex, &ShopScene::Build);
    add(ArmoryScene::kIndex, &ArmoryScene::Build);
    add(HelpersScene::kIndex, &HelpersScene::Build);
    add(SpellBookScene::kIndex, &SpellBookScene::Build);
}

void RegisterGameScenes(eng::SceneManager& scenes) {
    RegisterGameScenes(scenes, ContentRegistry::Shipped());
}
