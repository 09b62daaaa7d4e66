#pragma once
// Moves an enemy's picture through the poses of its clip set: each frame it reads which clip the
// enemy's animator plays and how far in, interpolates that clip's keys and applies offset, scale,
// rotation, opacity and the white hit flash to the picture. The animator decides the timing; this only
// draws it.

#include "combat/ClipContent.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Image.hpp"

#include <memory>

class EnemyPose : public eng::Component {
  public:
    std::shared_ptr<const ClipSet> clips;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> picture;
    eng::Color tint = eng::Color::White();
    float baseScale = 1.0f;

    void LateUpdate() override;

    // The pose of a clip `time` seconds in (looping clips wrap; others hold their last key).
    static AnimKey Sample(const AnimClip& clip, float time);
};
