#include "scenes/GameScenes.hpp"

#include "platform/engine/Engine.hpp"
#include "scenes/StartScene.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/Boot.hpp"

void RegisterGameScenes(eng::SceneManager& scenes) {
    // Empty until the scene builders are written. Whichever scene the game starts in, the surviving
    // objects (save store, game-service manager) come first.
    scenes.RegisterScene(0, [](eng::Engine& e) {
        BootPersistentObjects(e);
        BuildStartScene(e);
    });
    scenes.RegisterScene(1, &BattleScene::Build);
}
