#pragma once
// The watch-an-ad button of the death screen: continue on the spot while its countdown runs, after
// which the diamond offer takes its place.

#include "combat/DeathScreen.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class AdButton : public eng::Component {
  public:
    float timeToDes = 5.0f; // seconds the ad offer stays
    eng::Ref<eng::Image> fillCircle;
    eng::Ref<eng::Text> timeText;
    eng::Ref<DeathScreen> ds;
    eng::Ref<eng::GameObject> buttonDiam;

    void OnEnable() override;
    void OnClick();
    // Shows the ad button again (after a watched ad).
    void SetAct();

  private:
    eng::Routine Countdown();
};
