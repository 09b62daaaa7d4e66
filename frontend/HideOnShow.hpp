#pragma once
// Picks which offer of more inventory places the screen presents: while the player has bought places
// for gold at most twice since the last ad, the gold offer shows and this object (the ad offer) hides.

#include "items/AdMoreSlots.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

class HideOnShow : public eng::Component {
  public:
    eng::Ref<AdMoreSlots> adms;
    eng::Ref<eng::GameObject> moneyPanel;

    void OnEnable() override;

  private:
    bool first_ = true;
};
