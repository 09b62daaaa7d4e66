#pragma once
// An item for a rewarded ad, guarded by a cooldown timer: the grant starts the cooldown, adds the
// item at the place found before the ad, refreshes the key counter and shows the purchase pop-up.

#include "core/KeyShower.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "timers/Timer.hpp"

#include <string>

class ShopAdButton : public eng::Component {
  public:
    // Scene configuration.
    int itemId = 0;
    int amount = 1;
    eng::Ref<Timer> timer;
    eng::Ref<KeyShower> keyShower;
    eng::Ref<eng::GameObject> noSlotsException, buyEffect;
    std::string itemIcon; // sprite for the pop-up
    eng::Color iconTint = eng::Color::White();

    // Asks for the ad; the grant runs when it pays. Nothing happens while the cooldown runs.
    void PressButton();

  private:
    void Grant(int place);
};
