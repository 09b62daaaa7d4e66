#pragma once
// The in-app store as the menu's store tab holds it (assets/ui/store.json in the tab's region), with
// the screens it opens: the diamond exchanges (assets/ui/exchange.json) and the sandbox store's
// confirmation (assets/ui/sandbox_store.json), each on its own canvas.

#include "frontend/ContentRegistry.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "scenes/SandboxPurchaseDialog.hpp"
#include "services/InApGoldChanger.hpp"
#include "services/InApLevelChanger.hpp"
#include "services/InApPacksDisabler.hpp"
#include "services/InApSkillChanger.hpp"

#include <array>

struct StorePanel {
    // Diamonds a lot and what a lot pays, per exchange.
    static constexpr int kGoldLotDiamonds = 10;
    static constexpr int kLevelLotDiamonds = 300, kLevelsPerLot = 1;
    static constexpr int kSkillLotDiamonds = 100, kSkillPerLot = 2;
    // The levels from which the starter, advanced and legendary packs are offered.
    static constexpr std::array<int, 3> kPackLevels{5, 30, 100};

    eng::Ref<eng::GameObject> root;
    std::array<eng::Ref<InApPacksDisabler>, 3> packs;
    eng::Ref<eng::GameObject> exchange; // the exchange screen's canvas, closed until opened
    eng::Ref<InApGoldChanger> gold;
    eng::Ref<InApLevelChanger> levels;
    eng::Ref<InApSkillChanger> skill;
    eng::Ref<SandboxPurchaseDialog> dialog;

    // Builds the store under `parent` and the screens it opens (call inside the scene's build scope).
    // `sandbox` is the store whose confirmation the dialog shows; nullptr builds no dialog.
    static StorePanel Build(eng::GameObject* parent, const ContentRegistry& content,
                            eng::SandboxPurchaseStore* sandbox);
    void OpenExchange() const;
};
