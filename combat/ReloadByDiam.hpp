#pragma once
// The pay-with-diamonds button of the death screen: 50 diamonds to continue on the spot.

#include "combat/DeathScreen.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"

class ReloadByDiam : public eng::Component {
  public:
    static constexpr int kPrice = 50;

    eng::Ref<DeathScreen> ds;
    eng::Ref<MoneySystem> ms;
    eng::Ref<eng::GameObject> textCan, textCanNot;
    // The button that carries this offer: it looks disabled while the diamonds do not suffice.
    // Empty: the button on this object.
    eng::Ref<eng::Button> button;
    bool can = false; // the player holds at least kPrice diamonds

    void OnEnable() override;
    void OnClick();
};
