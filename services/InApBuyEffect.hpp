#pragma once
// The pop-up after a diamond exchange: the picture of what was bought and how much.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <string>

class InApBuyEffect : public eng::Component {
  public:
    eng::Ref<eng::Text> text;
    eng::Ref<eng::Image> image;

    // Shows the pop-up (its object) with `sprite` and `amount`.
    void Show(const std::string& sprite, const std::string& amount);
    void Hide();
};
