#pragma once
// Apathy: the enemy it is cast on makes no strikes for the level's time.

#include "combat/Enemy.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"

#include <string>
#include <vector>

class SkillApathy : public eng::Component {
  public:
    // Scene configuration.
    std::string name;      // the spell's level key
    std::vector<int> time; // seconds without strikes, by level
    eng::Prefab effect;    // shown on the enemy
    eng::Ref<eng::GameObject> effectParent;

    // Working state.
    int index = 0;
    eng::Ref<Enemy> enemy;

    void Start() override;
    // Bound to the spell's battle button; with no enemy only the cooldown starts. False then.
    bool StartApathy();
    void EndApathy();
};
