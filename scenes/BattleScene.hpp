#pragma once
// The battle scene (index 1): the player, the tap area, the current enemy and its spawner, the gold and
// diamond counters, the experience and health bars, the start control, pause and rest with the fade and
// tent, the death screen with its ad and diamond continue and its reload, the upgrade panel and the home
// button, laid out on the 1080 x 1920 portrait canvas.
//
// The scene keeps handles to its controls and main components in one place (this component, on the
// scene's "BattleScene" object), for the autoplayer and the scenario tests; those it shares with the
// boss fight are the CombatHandles.

#include "combat/BattleStart.hpp"
#include "combat/CheckForRest.hpp"
#include "combat/EnemySpawner.hpp"
#include "frontend/ContentRegistry.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "progression/NewLevelShow.hpp"
#include "progression/SkillPointShow.hpp"
#include "progression/UpgradeManager.hpp"
#include "scenes/CombatHandles.hpp"
#include "scenes/PlaceBar.hpp"

#include <array>
#include <vector>

class BattleScene : public eng::Component, public CombatHandles {
  public:
    static constexpr int kIndex = 1;
    static constexpr int kNeedMobs = 25;    // kills before the rest through an ad is offered
    static constexpr int kHelpersScene = 9; // the hired helpers' camp

    // Builds the scene into `engine` (the scene manager calls it inside its build scope).
    static void Build(eng::Engine& engine, const ContentRegistry& content);
    // The scene's handles, or nullptr when the battle scene is not loaded.
    static BattleScene* Find();

    // Main components.
    eng::Ref<EnemySpawner> spawner;
    eng::Ref<CheckForRest> rest;
    eng::Ref<UpgradeManager> upgrades;
    eng::Ref<BattleStart> battleStart;

    // Controls, as the player touches them.
    eng::Ref<eng::GameObject> pauseButton, restButton, tapPause, tapRest;
    std::vector<PlaceButton> places;                        // the places row, in its order
    eng::Ref<eng::GameObject> characterButton, forgeButton; // its places of scenes 3 and 5
    // Damage, health, critical chance, critical multiplier.
    std::array<eng::Ref<eng::GameObject>, 4> upgradeButtons;
    eng::Ref<eng::GameObject> resetButton;
    // The question before the reset, and its two answers.
    eng::Ref<eng::GameObject> resetQuestion, resetYes, resetNo;
    eng::Ref<eng::GameObject> upgradePanel;
    eng::Ref<eng::GameObject> levelUpNotice; // the level-up panel's notice in the band
    // The level-up panel, its card for rewards with extras and the card's take button.
    eng::Ref<NewLevelShow> newLevelShow;
    eng::Ref<eng::GameObject> levelReward, takeReward;
    eng::Ref<SkillPointShow> spellPointsShow;

    // Counters on screen.
    eng::Ref<eng::Text> goldText, diamondsText, levelText, expText, pointsText, skillPointsText;
};
