#pragma once
// What the boss fight shows of the boss: its health in the top bar, the caption of the phase under way
// and the lit row of the guide. Refreshed only when the phase or the health changed.

#include "combat/BossPlantera.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <string>

class BossPhaseView : public eng::Component {
  public:
    eng::Ref<BossPlantera> boss;
    eng::Ref<eng::Text> hpText, phaseText;
    // The guide's rows: open, spores, asleep, waking.
    std::array<eng::Ref<eng::Image>, 4> rows;
    eng::Color rowColor, litColor;
    // Captions by phase (waiting, open, spores, asleep, waking, dead), in the player's language.
    std::array<std::string, 6> captions;

    void LateUpdate() override;

  private:
    int shownPhase_ = -1;
    BigAmount shownHp_{-1};
};
