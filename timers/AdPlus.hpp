#pragma once
// The potion offer: one potion for watching an ad, then a cooldown on the offer. The game stands still
// while the offer is open.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "timers/PoitionUse.hpp"
#include "timers/Timer.hpp"

#include <vector>

class AdPlus : public eng::Component {
  public:
    static constexpr int kDefaultPotion = 101;

    // Scene configuration.
    std::vector<eng::Ref<PoitionUse>> pot; // the potion buttons
    eng::Ref<Timer> timer;                 // guards the offer

    // Set by the "+" that opened the offer.
    int id = kDefaultPotion; // item to grant
    int i = 0;               // index into pot of the button to refresh

    void StopTime();   // opening the offer
    void OnClickYes(); // watch the ad
    void OnClickNo();
    void AddItem(); // the grant, run when the ad was watched

    // The offer's cooldown runs: the ad cannot be asked for now.
    bool locked() const;
};
