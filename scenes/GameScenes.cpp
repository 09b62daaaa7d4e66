#include "scenes/GameScenes.hpp"

#include "platform/engine/Engine.hpp"

void RegisterGameScenes(eng::SceneManager& scenes) {
    // Empty until the scene builders are written.
    scenes.RegisterScene(0, [](eng::Engine&) {});
    scenes.RegisterScene(1, [](eng::Engine&) {});
}
