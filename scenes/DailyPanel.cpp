/*
 * Builds the daily panel from its screen template and attaches an EveryDayReward that is given the
 * content, the rows' widgets and a callback for buffs. Button listeners added afterwards forward
 * clicks to that component. The returned DailyPanel keeps references to the same widgets, and its
 * Open shows the root before restarting the count.
 */
#include "scenes/DailyPanel.hpp"

#include <algorithm>

#include "core/InventorySaver.hpp"
#include "frontend/Screen.hpp"
#include "idle/DailyContent.hpp"
#include "idle/IdleKeys.hpp"
#include "scenes/ItemPanels.hpp"
#include "scenes/UiKit.hpp"
#include "timers/BuffGrant.hpp"

DailyPanel DailyPanel::Build(eng::GameObject* parent, const DailyContent& content) {
    const Screen ui = UiKit::Screens().Build("daily", parent);
    DailyPanel p;
    p.root = ui.Node("DailyPanel");
    const std::string card = "DailyPanel/Card/Face/";
    p.popup = ui.Node(card + "Reward");
    ItemPanels::BindReward(ui, card + "Reward");
    p.openAll = ui.Get<eng::Button>(card + "OpenAll");
    p.reward = p.root->AddComponentWith<EveryDayReward>([&](EveryDayReward& r) {
        r.item1 = content.items;
        r.item3.assign(content.buffs.begin(), content.buffs.end());
        r.uiMask = content.mask;
        for (std::size_t i = 0; i < EveryDayReward::kRows; ++i) {
            const std::string row = card + "Row" + std::to_string(i) + "/";
            r.images[i] = ui.Get<eng::Image>(row + "Icon");
            r.texts[i] = ui.Get<eng::Text>(row + "Name");
            r.knopashki[i] = ui.Get<eng::Button>(row + "Take");
            r.revardnieKnopashki[i] = ui.Get<eng::Button>(row + "TakeAd");
            // The loop that adds the listeners dereferences take and takeAd, so both must be
            // filled here first.
            p.take[i] = r.knopashki[i];
            p.takeAd[i] = r.revardnieKnopashki[i];
        }
        r.timeText = ui.Get<eng::Text>(card + "Played");
        r.openAll = p.openAll;
        r.buyEffect = p.popup;
        // A grant adds to what is left of the buff, and a checker that counts takes it up at once.
        r.grantBuff = [](int index, float seconds) {
            // The position is the index passed to grantBuff: 0 grants Damage, 1 Exp and 2 Gold.
            // Other indexes grant nothing.
            static constexpr std::array<BuffGrant::Kind, 3> kKinds{
                BuffGrant::Kind::Damage, BuffGrant::Kind::Exp, BuffGrant::Kind::Gold};
            if (index < 0 || index >= 3) return;
            BuffGrant::Grant(kKinds[static_cast<std::size_t>(index)], seconds);
        };
    });
    // The listeners copy this Ref because p is local to Build, and they test it because a click
    // may come when the component is gone.
    const eng::Ref<EveryDayReward> reward = p.reward;
    for (int i = 0; i < EveryDayReward::kRows; ++i) {
        p.take[static_cast<std::size_t>(i)]->onClick.AddListener([reward, i] {
            if (reward) reward->OnButtonClick(i);
        });
        p.takeAd[static_cast<std::size_t>(i)]->onClick.AddListener([reward, i] {
            if (reward) reward->OnButtonAdClick(i);
        });
    }
    p.openAll->onClick.AddListener([reward] {
        if (reward) reward->OpenAll();
    });
    return p;
}

// Does nothing while root is unset, as in a DailyPanel that was never built.
void DailyPanel::Open() const {
    if (!root) return;
    root->SetActive(true);
    if (reward) reward->StartCount();
}
