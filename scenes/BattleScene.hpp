#pragma once
// The battle scene (index 1): the player, the tap area, the current enemy and its spawner, the gold and
// diamond counters, the experience and health bars, the start control, pause and rest with the fade and
// tent, the death screen with its ad and diamond continue and its reload, the upgrade panel and the home
// button, laid out on the 1080 x 1920 portrait canvas.
//
// The scene keeps handles to its controls and main components in one place (this component, on the
// scene's "BattleScene" object), for the autoplayer and the scenario tests.

#include "combat/AdButton.hpp"
#include "combat/BattleStart.hpp"
#include "combat/CheckForRest.hpp"
#include "combat/DeathScreen.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/EnemySpawner.hpp"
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
#include "progression/NewLevelShow.hpp"
#include "progression/SkillPointShow.hpp"
#include "progression/UpgradeManager.hpp"
#include "scenes/PlaceBar.hpp"
#include "scenes/SpellBar.hpp"

#include <array>
#include <vector>

class BattleScene : public eng::Component {
  public:
    static constexpr int kIndex = 1;
    // Where enemies stand on the canvas; world positions are measured from here.
    static constexpr float kFieldCenterX = 540.0f, kFieldCenterY = 800.0f;
    static constexpr int kNeedMobs = 25;    // kills before the rest through an ad is offered
    static constexpr int kHelpersScene = 9; // the hired helpers' camp

    // Builds the scene into `engine` (the scene manager calls it inside its build scope).
    static void Build(eng::Engine& engine, const ContentRegistry& content);
    // The scene's handles, or nullptr when the battle scene is not loaded.
    static BattleScene* Find();

    // Main components.
    eng::Ref<Player> player;
    eng::Ref<EnemyManager> em;
    eng::Ref<EnemySpawner> spawner;
    eng::Ref<MoneySystem> ms;
    eng::Ref<CheckForRest> rest;
    eng::Ref<DeathScreen> deathScreen;
    eng::Ref<UpgradeManager> upgrades;
    eng::Ref<BattleStart> battleStart;
    eng::Ref<AdButton> adButton;
    eng::Ref<ReloadByDiam> diamondButton;

    // Controls, as the player touches them.
    eng::Ref<eng::GameObject> tapArea;
    eng::Ref<eng::GameObject> tapToStart;
    eng::Ref<eng::GameObject> pauseButton, restButton, tapPause, tapRest;
    eng::Ref<eng::GameObject> homeButton;
    SpellBar spells;                                        // the spell buttons left and right of the enemy
    std::vector<PlaceButton> places;                        // the places row, in its order
    eng::Ref<eng::GameObject> characterButton, forgeButton; // its places of scenes 3 and 5
    eng::Ref<eng::GameObject> deathPanel, adButtonObject, diamondButtonObject, reloadButton;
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
    // The hired helpers on the field (knight, healer, warrior, mage) and their tiles.
    std::array<eng::Ref<Helper>, 4> helpers;
    std::array<eng::Ref<eng::GameObject>, 4> helperTiles;
    std::vector<eng::ScopedListener> listeners;

    // Counters on screen.
    eng::Ref<eng::Text> goldText, diamondsText, levelText, expText, hpText, pointsText, skillPointsText;
};
