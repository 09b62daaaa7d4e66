#pragma once
// The stats sheet of the character screen: collects the stats of the seven worn items (each equipment
// slot writes its own entry), publishes their sums under the equipment keys the combat components read
// when they start, and shows the player's seven stat lines with the equipment part in yellow.

#include "core/BigAmount.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

#include <array>

#include "core/GameManager.hpp"

class CheckForStats : public eng::Component {
  public:
    static constexpr std::size_t kLines = 7;
    static constexpr std::size_t kSlots = 8; // seven places; the eighth stays 0

    // Scene configuration.
    eng::Ref<eng::Text> levelText;
    std::array<eng::Ref<eng::Text>, kLines> statsText;

    // Player level and track levels, read when the sheet is created.
    int level = 0, dmg = 0, hp = 0, accur = 0, critMult = 0;
    // Equipment sums, rebuilt by every SetStats.
    BigAmount hpArmor, dmgArmor, accurArmor, critMultArmor, defence, other;
    // Entry i: the stat of the item worn in place i.
    std::array<BigAmount, kSlots> hpSt, dmgSt, accurSt, critMultSt, defenceSt;

    void Awake() override;
    void Start() override;
    // Recomputes the sums, writes "HpArmor", "DmgArmor", "AccurArmor", "CritMultArmor", "Defence" and
    // rewrites the seven lines.
    void SetStats();

  private:
    eng::Ref<GameManager> gm_;
};
