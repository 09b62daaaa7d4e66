#include "scenes/GameScenes.hpp"

#include "platform/engine/Engine.hpp"
#include "scenes/ArmoryScene.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/Boot.hpp"
#include "scenes/CavesScene.hpp"
#include "scenes/CharacterScene.hpp"
#include "scenes/ForgeScene.hpp"
#include "scenes/HelpersScene.hpp"
#include "scenes/ShopScene.hpp"
#include "scenes/SpellBookScene.hpp"
#include "scenes/StartScene.hpp"

void RegisterGameScenes(eng::SceneManager& scenes, std::shared_ptr<const ContentRegistry> content) {
    // Whichever scene the game starts in, the surviving objects (save store, game-service manager,
    // achievement notice) come first; the battle scene's builder boots them itself.
    scenes.RegisterScene(0, [content](eng::Engine& e) {
        BootPersistentObjects(e, *content);
        BuildStartScene(e, *content);
    });
    scenes.RegisterScene(BattleScene::kIndex, [content](eng::Engine& e) { BattleScene::Build(e, *content); });
    scenes.RegisterScene(CharacterScene::kIndex,
                         [content](eng::Engine& e) { CharacterScene::Build(e, *content); });
    scenes.RegisterScene(ForgeScene::kIndex, [content](eng::Engine& e) { ForgeScene::Build(e, *content); });
    scenes.RegisterScene(CavesScene::kIndex, [content](eng::Engine& e) { CavesScene::Build(e, *content); });
    scenes.RegisterScene(ShopScene::kIndex, [content](eng::Engine& e) { ShopScene::Build(e, *content); });
    scenes.RegisterScene(ArmoryScene::kIndex, [content](eng::Engine& e) { ArmoryScene::Build(e, *content); });
    scenes.RegisterScene(HelpersScene::kIndex,
                         [content](eng::Engine& e) { HelpersScene::Build(e, *content); });
    scenes.RegisterScene(SpellBookScene::kIndex,
                         [content](eng::Engine& e) { SpellBookScene::Build(e, *content); });
}

void RegisterGameScenes(eng::SceneManager& scenes) {
    RegisterGameScenes(scenes, ContentRegistry::Shipped());
}
