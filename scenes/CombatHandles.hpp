#pragma once
// What the battle (scene 1) and the boss fight (scene 4) both hold: the player, the tap-damage
// controller, the money, the death screen with its continues, the spells and the hired helpers, and the
// controls a finger reaches them by. Each scene's component adds its own; the autoplayer and the tests
// reach these the same way in either fight.

#include "combat/AdButton.hpp"
#include "combat/DeathScreen.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/Player.hpp"
#include "combat/ReloadByDiam.hpp"
#include "core/MoneySystem.hpp"
#include "magic/Helper.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SpellBar.hpp"

#include <array>
#include <vector>

class CombatHandles {
  public:
    // Where the fight's figures stand on the canvas; world positions are measured from here.
    static constexpr float kFieldCenterX = 540.0f, kFieldCenterY = 800.0f;

    eng::Ref<Player> player;
    eng::Ref<EnemyManager> em;
    eng::Ref<MoneySystem> ms;
    eng::Ref<DeathScreen> deathScreen;
    eng::Ref<AdButton> adButton;
    eng::Ref<ReloadByDiam> diamondButton;

    eng::Ref<eng::GameObject> tapArea, tapToStart, homeButton;
    eng::Ref<eng::GameObject> deathPanel, adButtonObject, diamondButtonObject, reloadButton;
    eng::Ref<eng::Text> hpText;
    SpellBar spells; // the spell buttons left and right of the enemy
    // The hired helpers on the field (knight, healer, warrior, mage) and their tiles.
    std::array<eng::Ref<Helper>, 4> helpers;
    std::array<eng::Ref<eng::GameObject>, 4> helperTiles;
    std::vector<eng::ScopedListener> listeners;
};
