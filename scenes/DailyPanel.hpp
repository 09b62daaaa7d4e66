#pragma once
// The daily reward panel (assets/ui/daily.json) as the menu's daily tab holds it: Build puts it into
// the tab's region; Open shows it again on a later visit of the tab and restarts its refresh (on the
// day's first opening the panel opens by itself).

#include "idle/DailyContent.hpp"
#include "idle/EveryDayReward.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"

#include <array>

struct DailyPanel {
    eng::Ref<eng::GameObject> root;
    eng::Ref<EveryDayReward> reward;
    std::array<eng::Ref<eng::Button>, EveryDayReward::kRows> take, takeAd;
    eng::Ref<eng::Button> openAll;
    eng::Ref<eng::GameObject> popup;

    // Builds the panel under `parent` on the daily table `content` (call inside the scene's build scope).
    static DailyPanel Build(eng::GameObject* parent, const DailyContent& content);
    void Open() const;
};
