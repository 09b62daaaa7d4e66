#pragma once
// The rebirth panel and the rebirth shop of the character screen (assets/ui/rebirth.json), over the
// screen's pop-ups: the panel with what a rebirth pays, its doubling ad, the question before the
// rebirth and the note when the backup could not be written; the shop with the eight bonuses of
// assets/content/rebirth.json. A rebirth fades to the battle, where the new run begins.

#include "frontend/SceneChanger.hpp"
#include "idle/UseRebith.hpp"
#include "items/EquipSlot.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progression/RebirthContent.hpp"
#include "progression/RebithUpgrades.hpp"

#include <array>
#include <memory>

struct RebirthPanelParts {
    eng::Ref<eng::GameObject> panel, confirm, backUpFailed, shop, need;
    eng::Ref<UseRebith> rebith;
    eng::Ref<eng::Button> go, x2, bonuses, close, yes, no, failedOk;
    eng::Ref<eng::Button> shopClose, needOk;
    eng::Ref<eng::Text> shopDiamonds, total;
    std::array<eng::Ref<RebithUpgrades>, 8> upgrades;
    std::array<eng::Ref<eng::Button>, 8> buy;
    // Keeps the shop's figures current after every purchase while the scene lives.
    std::shared_ptr<eng::ScopedListener> onBought;

    void OpenPanel() const;
    void OpenShop() const;
};

// Builds both on their own canvas over the screen's pop-ups (inside the scene's build scope); `eqp` are the
// screen's equipment places.
RebirthPanelParts BuildRebirthPanel(const std::array<eng::Ref<EquipSlot>, kTypeCount>& eqp,
                                    const eng::Ref<MoneySystem>& ms, const eng::Ref<SceneChanger>& sc,
                                    const RebirthContent& content);
