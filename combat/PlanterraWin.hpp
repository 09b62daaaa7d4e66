#pragma once
// The button of the boss's victory panel: stores its configured key, so the rest of the game knows the
// boss was beaten.

#include "platform/engine/Component.hpp"

#include <string>

class PlanterraWin : public eng::Component {
  public:
    std::string setKey;

    // Bound to the victory panel's button.
    void Set();
};
