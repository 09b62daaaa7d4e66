#pragma once
// The boss fight (scene 4): the boss alone in the field with its health in the top bar, what it does now
// under the field and how it fights at the bottom; the player's health, spells, potions, buffs and hired
// helpers as in the battle; the start curtain that challenges it, the death screen whose continue keeps
// the boss as it is, and the victory panel whose button stores the win and leads back to the battle.
//
// The scene keeps handles to its controls and main components here, for the autoplayer and the tests;
// those it shares with the battle are the CombatHandles.

#include "combat/BossPlantera.hpp"
#include "combat/PlanterraWin.hpp"
#include "frontend/ContentRegistry.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/CombatHandles.hpp"

class BossScene : public eng::Component, public CombatHandles {
  public:
    static constexpr int kIndex = 4;

    static void Build(eng::Engine& engine, const ContentRegistry& content);
    static BossScene* Find();

    eng::Ref<BossPlantera> boss; // none when the content has no boss
    eng::Ref<PlanterraWin> planterraWin;

    eng::Ref<eng::GameObject> victory, victoryButton;
    eng::Ref<eng::Text> bossName, bossHpText, phaseText;
};
