#pragma once
// The settings panel: music and effects volume, restore the defaults, erase the whole save record.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Slider.hpp"

class SettingsSet : public eng::Component {
  public:
    eng::Ref<eng::Slider> musicS, soundS; // 0..1

    // Shows the stored volumes (a fresh install stores the defaults), then follows the sliders.
    void Start() override;
    void OnDestroy() override;

    void Music();
    void Sound();
    void Default();
    void DeleteAllKey();

  private:
    void Apply();
    eng::ListenerId musicListener_{}, soundListener_{};
};
