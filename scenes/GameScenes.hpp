#pragma once

#include "platform/engine/SceneManager.hpp"

// Registers the builders of every scene of the game by index: 0 the start scene, 1 the battle scene, ...
void RegisterGameScenes(eng::SceneManager& scenes);
