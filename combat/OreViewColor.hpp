#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector.hpp"
#include "platform/ui/Text.hpp"

// The ore icon that flies out of a killed enemy, tinted like the catalogue entry of its item.
class OreViewColor : public eng::Component {
  public:
    static constexpr float kRange = 7.0f;

    int item = 0;
    eng::Ref<eng::Text> invtext;
    eng::Vec2 way{};

    void Start() override;
    void Update() override;
    // Bound to the end of the icon's clip.
    void Destroy();
};
