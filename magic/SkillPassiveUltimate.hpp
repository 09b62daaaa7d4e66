#pragma once
// The demonic call: created at a new enemy by the spawner's chance roll, it burns that enemy 16 times,
// 0.25 s apart, the first 1.25 s after it appears. Its first child is the fire, put out when the burning
// ends in any way (its embers stop coming and the fire's picture goes; the embers in flight burn out); the
// object removes itself shortly after, so a long session does not pile them up.

#include "combat/Enemy.hpp"
#include "combat/EnemyManager.hpp"
#include "core/BigAmount.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"

#include <vector>

class SkillPassiveUltimate : public eng::Component {
  public:
    static constexpr int kHits = 16;

    // Scene configuration.
    std::vector<int> damage; // percent of the tap damage per hit, by level
    eng::Prefab damageText;

    // Working state.
    int ultIndex = 0;
    int magicRebith = 0;
    BigAmount dmg;
    eng::Ref<EnemyManager> em;
    eng::Ref<Enemy> enemy;
    eng::Ref<eng::GameObject> fire;          // the first child
    eng::Ref<eng::ParticleSystem> particles; // the fire's
    int hits = 0;

    void Start() override;

  private:
    eng::Routine Fire();
    void StopParticles();
};
