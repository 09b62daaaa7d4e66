#pragma once
// Achievements reached anywhere in the game. The game-service manager listens and unlocks them;
// the game code that reaches one knows only the index (0 to 60).

#include "platform/engine/Event.hpp"

eng::Event<int>& AchievementReached();
void ReachAchievement(int index);

// A count of something the player does pays a row of four achievements, from `first` on, at its 1st,
// 10th, 50th and 100th time; `countBefore` is the count before this time.
void ReachCountAchievement(int countBefore, int first);
