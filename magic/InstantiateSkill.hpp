#pragma once
// The battle button of a spell whose whole behaviour is its effect object (a burst): pressing it creates
// the effect at the enemy, or where the effect's template places it.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"

#include <string>

class InstantiateSkill : public eng::Component {
  public:
    // Scene configuration.
    eng::Prefab effect;
    std::string name;   // the spell's level key; level 0 hides the button
    bool range = false; // create the effect with its own placement instead of at the enemy
    eng::Ref<eng::GameObject> effectParent;

    void Start() override;
    // Bound to the button. With no enemy only the cooldown starts; false then.
    bool Inst();
};
