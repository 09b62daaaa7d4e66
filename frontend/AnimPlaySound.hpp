#pragma once
// Lets animation events play sounds through the scene's audio manager.

#include "frontend/AudioManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

#include <cstdint>
#include <string>
#include <vector>

class AnimPlaySound : public eng::Component {
  public:
    eng::Ref<AudioManager> am;

    // Answers the animation events "PlaySoud" and "PlaySoudRandomPitch" (string parameter: the
    // sound's name) of an animator on the same object.
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void PlaySoud(const std::string& name);
    void PlaySoudRandomPitch(const std::string& name);

  private:
    std::vector<std::uint64_t> handlers_;
};
