#pragma once
// Achievements reached anywhere in the game. The game-service manager listens and unlocks them;
// the game code that reaches one knows only the index (0 to 60).

#include "platform/engine/Event.hpp"

eng::Event<int>& AchievementReached();
void ReachAchievement(int index);
