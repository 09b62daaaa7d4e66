#pragma once
// The list of achievements (assets/ui/achievements.json), built over a scene's pop-ups: the count
// earned and one row per achievement a trigger can unlock, in index order, in a list that scrolls.

#include "frontend/AchievementList.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "services/AchievementContent.hpp"

#include <vector>

struct AchievementsPanelParts {
    eng::Ref<eng::GameObject> panel;
    eng::Ref<AchievementList> list;
    eng::Ref<eng::ScrollRect> scroll;
    eng::Ref<eng::Button> close;
    std::vector<eng::Ref<eng::GameObject>> rows; // one per entry of list->rows

    void Open() const;
};

// Index 18 has no trigger in the game: a row that could never be earned is left out, so the count can
// reach its end.
inline constexpr int kAchievementWithoutTrigger = 18;

AchievementsPanelParts BuildAchievementsPanel(eng::GameObject* parent,
                                              const std::vector<AchievementDef>& all);
