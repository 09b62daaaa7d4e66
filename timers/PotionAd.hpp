#pragma once
// The "+" beside a potion button: aims the potion offer at this potion before the offer opens.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "timers/AdPlus.hpp"

class PotionAd : public eng::Component {
  public:
    int id = 0; // the item id the offer grants
    eng::Ref<AdPlus> ap;

    // `ik`: the index of this potion's button in the offer's `pot`.
    void OnClick(int ik);
};
