#pragma once
// Ore of the player's current material for a rewarded ad, guarded by a cooldown timer.

#include "items/SlotsManager.hpp"
#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"

#include <functional>
#include <string>
#include <vector>

class AdMaterialInCharacter : public eng::Component {
  public:
    // Scene configuration.
    std::vector<int> levels;        // level from which material k is offered, ascending
    std::vector<std::string> icons; // picture of material k's ore
    std::vector<int> ids;
    int amount = 0; // ore per ad
    eng::Ref<eng::Image> image;
    eng::Ref<eng::GameObject> noSlots, buyEffect;
    eng::Callback timer; // starts the offer's cooldown (the scene binds its Timer's SetTime)
    // The ad gateway: shows a rewarded ad and runs the grant when it pays (bound by the scene).
    std::function<void(const eng::Callback& grant)> mm;
    eng::Ref<SlotsManager> slotsManager;

    // The offer, chosen at start; 0 when nothing is offered.
    int id = 0;
    std::string spr;

    void Start() override;
    void PressButton();

  private:
    void Grant(int place);
};
