#pragma once
// The battle's light by day and by night: the sky colour behind everything, the lights over the field
// and the stars, shown only at night.

#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "world/DayTimer.hpp"

#include <vector>

class DayNightSystem : public eng::Component {
  public:
    eng::Color dayLightC, daySkyC, nightLightC, nightSkyC;
    // The scene's lights: overlays over the field. A light of colour c darkens what lies under it by
    // the share of c's brightness that is missing and tints it with c.
    std::vector<eng::Ref<eng::Image>> lights;
    eng::Ref<eng::GameObject> starsPart;
    eng::Ref<eng::Image> cam; // the sky behind the scene
    eng::Ref<DayTimer> dt;
    bool day = true;

    void Start() override;
    void ChangeTime();

    // The overlay colour a light of colour `c` draws.
    static eng::Color LightOverlay(const eng::Color& c);

  private:
    eng::ScopedListener listener_;
};
