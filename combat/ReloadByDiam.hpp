#pragma once
// The pay-with-diamonds button of the death screen: 50 diamonds to continue on the spot.

#include "combat/DeathScreen.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

class ReloadByDiam : public eng::Component {
  public:
    static constexpr int kPrice = 50;

    eng::Ref<DeathScreen> ds;
    eng::Ref<MoneySystem> ms;
    eng::Ref<eng::GameObject> textCan, textCanNot;
    bool can = false; // the player holds at least kPrice diamonds

    void OnEnable() override;
    void OnClick();
};
