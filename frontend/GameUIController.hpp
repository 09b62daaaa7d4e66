#pragma once
// A label of the player's level, read from the record when its screen starts.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

class GameUIController : public eng::Component {
  public:
    int level = 0;
    eng::Ref<eng::Text> levelText;

    void Start() override;
};
