#pragma once
// The on-screen counter of spell points ("SkillPoint"), spent in the spell book.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

class SkillPointShow : public eng::Component {
  public:
    eng::Ref<eng::Text> one;
    int skillPoints = 0;

    void Start() override;
    // Pays spell points; the caller has checked the balance.
    void DecreasePoints(int value);
    void IncreasePoints(int value);

  private:
    void Show();
};
