#pragma once
// A link button: opens its configured page in the system browser.

#include "platform/engine/Component.hpp"

#include <string>

class OpenUrl : public eng::Component {
  public:
    std::string url;

    void PressButton();
};
