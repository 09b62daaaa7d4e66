#pragma once
// The store's buy buttons: button id 0 to 5 the diamond bundles, 6 to 8 the packs.

#include "platform/engine/Component.hpp"

class UseInApButton : public eng::Component {
  public:
    // Starts the purchase of the button's product; an id outside 0 to 8 does nothing.
    void UseButton(int id);
};
