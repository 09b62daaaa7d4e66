#pragma once
// A potion pack for an ad: one each of two potion items at once, then the pack's cooldowns start.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "timers/Timer.hpp"

#include <array>
#include <string>
#include <vector>

class ShopAdButtonPotions : public eng::Component {
  public:
    std::vector<eng::Ref<Timer>> timers;        // started by a grant, in this order
    eng::Ref<eng::GameObject> noSlotsException; // shown when the inventory has no room
    eng::Ref<eng::GameObject> buyEffect;        // shown after a grant; child 2 carries an image
    std::string itemIcon;                       // the sprite put into that image
    std::array<int, 2> itemId{};

    void PressButton();

  private:
    // The places the two items would take; false when a stack is full (the pack refuses silently).
    bool Places(int& place0, int& place1) const;
    void Grant();
};
