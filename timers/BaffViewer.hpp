#pragma once
// Shows the icons of the passive spells the player has learned, one indicator per spell in a fixed
// order. It only shows: an icon stays up until the screen is built again.

#include "combat/CombatKeys.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <array>

class BaffViewer : public eng::Component {
  public:
    static constexpr std::array<SaveKey, 8> kSpells{
        CombatKeys::Weakness, CombatKeys::Beyond, CombatKeys::BloodLust, CombatKeys::Blindness,
        CombatKeys::Spell1,   CombatKeys::Spell4, CombatKeys::Spell5,    CombatKeys::Spell6};

    std::array<eng::Ref<eng::GameObject>, 8> baffs; // one per entry of kSpells

    void Start() override;
    // Shows the icon of every spell learned by now; the spell book may call it after a purchase.
    void Refresh();
};
