#include "core/AdurrencyMainGame.hpp"

#include "core/CoreKeys.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"

namespace {

// The gateway keeps the last reward until the next button replaces it, so the reward must not
// reach a button that is gone by then.
template <class F> RewardGrant Guarded(AdurrencyMainGame* self, F step) {
    eng::Ref<AdurrencyMainGame> ref(self);
    return [ref, step] {
        if (AdurrencyMainGame* s = ref.get()) (s->*step)();
    };
}

} // namespace

void AdurrencyMainGame::ButtonGold() {
    RequestReward(Guarded(this, &AdurrencyMainGame::AddGold));
}

void AdurrencyMainGame::ButtonDiamond() {
    RequestReward(Guarded(this, &AdurrencyMainGame::AdDiamond));
}

void AdurrencyMainGame::AddGold() {
    if (!moneySystem || !GameManager::instance) return;
    const int level = InventorySaver::Store().GetInt(CoreKeys::Level, 0);
    const auto& gold = GameManager::instance->mobGoldForLevel;
    if (level < 0 || static_cast<std::size_t>(level) >= gold.size()) return;
    moneySystem->IncreaseMoney(gold[static_cast<std::size_t>(level)] * kGoldKills);
    timer.Invoke();
}

void AdurrencyMainGame::AdDiamond() {
    if (!moneySystem) return;
    moneySystem->IncreaseDiamonds(BigAmount(kDiamonds));
    timer.Invoke();
}
