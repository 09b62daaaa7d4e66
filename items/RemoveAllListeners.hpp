#pragma once
// Resets the shop's detail panel: the buy button on its own object loses its actions, the texts are
// emptied and both pictures show the blank sprite.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <string>

class RemoveAllListeners : public eng::Component {
  public:
    eng::Ref<eng::Image> buyIcon, itemIcon;
    eng::Ref<eng::Text> descriptionText, costText;
    std::string mask; // the blank sprite

    void Remove();
};
