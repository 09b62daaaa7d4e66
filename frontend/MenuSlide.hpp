#pragma once
// Plays a menu part's "Close" on screen: the part fades and slides away while its animator's "Close"
// is true and comes back when it turns false. Only a part fully in place takes taps, so what lies under
// a closed one is in reach.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

class MenuSlide : public eng::Component {
  public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::CanvasGroup> group;
    eng::Ref<eng::RectTransform> rect;
    eng::Vec2 shift{0.0f, 80.0f}; // where a closed part has slid to, from its place
    float seconds = 0.35f;        // real time, so a frozen game still shows its menu

    void Awake() override;
    void Update() override;

    float shown() const { return shown_; } // 0 closed .. 1 open
    // True when the part is fully in place and takes taps.
    bool open() const { return shown_ >= 1.0f; }

  private:
    void Apply();
    eng::Vec2 home_{};
    float shown_ = 1.0f;
};
