#pragma once

#include "frontend/ContentRegistry.hpp"
#include "platform/engine/SceneManager.hpp"

#include <memory>

// Registers the builders of every scene of the game by index: 0 the start scene, 1 the battle scene, ...
// Each builder is handed `content`, which must stay alive as long as the scenes can be loaded.
void RegisterGameScenes(eng::SceneManager& scenes, std::shared_ptr<const ContentRegistry> content);
// The same on the shipped content, read now.
void RegisterGameScenes(eng::SceneManager& scenes);
