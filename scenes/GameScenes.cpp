#include "scenes/GameScenes.hpp"

#include "platform/engine/Engine.hpp"
#include "scenes/ArmoryScene.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/Boot.hpp"
#include "scenes/CavesScene.hpp"
#include "scenes/CharacterScene.hpp"
#include "scenes/ForgeScene.hpp"
#include "scenes/ShopScene.hpp"
#include "scenes/StartScene.hpp"

void RegisterGameScenes(eng::SceneManager& scenes) {
    // Whichever scene the game starts in, the surviving objects (save store, game-service manager,
    // achievement notice) come first; the battle scene's builder boots them itself.
    scenes.RegisterScene(0, [](eng::Engine& e) {
        BootPersistentObjects(e);
        BuildStartScene(e);
    });
    scenes.RegisterScene(1, &BattleScene::Build);
    scenes.RegisterScene(ShopScene::kIndex, &ShopScene::Build);
    scenes.RegisterScene(CharacterScene::kIndex, &CharacterScene::Build);
    scenes.RegisterScene(ForgeScene::kIndex, &ForgeScene::Build);
    scenes.RegisterScene(CavesScene::kIndex, &CavesScene::Build);
    scenes.RegisterScene(ArmoryScene::kIndex, &ArmoryScene::Build);
}
