#pragma once

#include "combat/CombatEffects.hpp"
#include "platform/engine/Component.hpp"

// The tutorial conversations of a scene. While one runs, enemies and hired helpers hold their attacks.
class DialogueManager : public eng::Component {
  public:
    // False while a conversation runs.
    static constexpr bool& canAttack = CombatEffects::canAttack;
};
