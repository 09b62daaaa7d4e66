#pragma once
// Lifts a purchase counter's lock for a rewarded ad: once per lock, and never within 90 seconds of game
// time of any ad unlock (the process-wide ShopReload lock). Pressing it opens a confirmation panel whose
// yes button shows the ad.

#include "items/WhaitUntilBuy.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"

class AdUnblockButton : public eng::Component {
  public:
    eng::Ref<WhaitUntilBuy> wub;
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Button> btnYes;

    // False while the lock was lifted by an ad already, the 90 seconds run, or nothing is locked.
    bool Usable() const;

    void OnUse();
    void Show();
};
