#pragma once
// Ad buttons of the battle scene that pay gold or diamonds.

#include "core/MoneySystem.hpp"
#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

class AdurrencyMainGame : public eng::Component {
  public:
    static constexpr int kGoldKills = 50; // gold of this many kills at the player's level
    static constexpr int kDiamonds = 100;

    eng::Ref<MoneySystem> moneySystem;
    // Starts the buttons' cooldown (the cooldown timer's SetTime), wired by the scene.
    eng::Callback timer;

    void ButtonGold();
    void ButtonDiamond();
    // The rewards, run by the ad gateway.
    void AddGold();
    void AdDiamond();
};
