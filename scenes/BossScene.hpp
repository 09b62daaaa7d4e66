#pragma once
// The boss fight (scene 4): the boss alone in the field with its health in the top bar, what it does now
// under the field and how it fights at the bottom; the player's health, spells, potions, buffs and hired
// helpers as in the battle; the start curtain that challenges it, the death screen whose continue keeps
// the boss as it is, and the victory panel whose button stores the win and leads back to the battle.
//
// The scene keeps handles to its controls and main components here, for the autoplayer and the tests.

#include "combat/AdButton.hpp"
#include "combat/BossPlantera.hpp"
#include "combat/DeathScreen.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/PlanterraWin.hpp"
#include "combat/Player.hpp"
#include "combat/ReloadByDiam.hpp"
#include "core/MoneySystem.hpp"
#include "frontend/ContentRegistry.hpp"
#include "magic/Helper.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "scenes/SpellBar.hpp"

#include <array>
#include <vector>

class BossScene : public eng::Component {
  public:
    static constexpr int kIndex = 4;
    static constexpr float kFieldCenterX = 540.0f, kFieldCenterY = 800.0f;

    static void Build(eng::Engine& engine, const ContentRegistry& content);
    static BossScene* Find();

    eng::Ref<Player> player;
    eng::Ref<EnemyManager> em;
    eng::Ref<MoneySystem> ms;
    eng::Ref<BossPlantera> boss; // none when the content has no boss
    eng::Ref<DeathScreen> deathScreen;
    eng::Ref<AdButton> adButton;
    eng::Ref<ReloadByDiam> diamondButton;
    eng::Ref<PlanterraWin> planterraWin;

    eng::Ref<eng::GameObject> tapArea, tapToStart, homeButton;
    eng::Ref<eng::GameObject> deathPanel, adButtonObject, diamondButtonObject, reloadButton;
    eng::Ref<eng::GameObject> victory, victoryButton;
    eng::Ref<eng::Text> bossName, bossHpText, phaseText, hpText;
    SpellBar spells;
    std::array<eng::Ref<Helper>, 4> helpers;
    std::vector<eng::ScopedListener> listeners;
};
