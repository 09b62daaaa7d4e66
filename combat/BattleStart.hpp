#pragma once
// The start control of the battle scene ("Tap to start the battle"): lifts the combat pause and, when
// no enemy stands on the field (after a continue on the death screen), asks the spawner for one.

#include "combat/EnemySpawner.hpp"
#include "combat/Player.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

class BattleStart : public eng::Component {
  public:
    eng::Ref<Player> player;
    eng::Ref<EnemySpawner> spawner;
    eng::Ref<eng::GameObject> tapToStart; // hidden once the battle runs

    // Bound to the start control.
    void StartGame();
};
