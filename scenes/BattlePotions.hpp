#pragma once
// The potions and buffs of the battle screen: four potion buttons with their "+" offers in the strip on
// the right of the field, the potion offer, the four buff indicators and the passive spells' icons along
// its top. Built onto the battle's screen file; the handles are kept here for the autoplayer and tests.

#include "combat/EnemyManager.hpp"
#include "combat/Player.hpp"
#include "core/MoneySystem.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/Screen.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "timers/AdPlus.hpp"
#include "timers/BaffViewer.hpp"
#include "timers/DeathBuffChecker.hpp"
#include "timers/DmgBuffChecker.hpp"
#include "timers/ExpBuffChecker.hpp"
#include "timers/GoldBuffChecker.hpp"
#include "timers/PoitionUse.hpp"
#include "timers/PotionAd.hpp"
#include "timers/PotionContent.hpp"
#include "timers/Timer.hpp"

#include <array>
#include <string>

class BattlePotions : public eng::Component {
  public:
    // The buttons by the kind they drink (the strip's order top to bottom is the potion content's).
    enum Slot { kHealth, kDamage, kCritical, kDodge, kSlots };

    // What the potions and buffs work on.
    struct Targets {
        eng::Ref<EnemyManager> em;
        eng::Ref<Player> player;
        eng::Ref<MoneySystem> ms;
    };
    // Adds the behaviour to the nodes under `canvas` of a fight's screen and binds the controls; each use
    // asks for a save.
    static void Wire(const Screen& ui, const std::string& canvas, const Targets& targets,
                     const eng::Ref<StoreAutoSave>& autoSave, const PotionContent& content);
    static BattlePotions* Find();

    std::array<eng::Ref<PoitionUse>, kSlots> potions;
    std::array<eng::Ref<eng::GameObject>, kSlots> potionButtons, plusButtons;
    eng::Ref<AdPlus> offer;
    eng::Ref<Timer> offerTimer;
    eng::Ref<eng::GameObject> offerPanel, offerYes, offerNo;
    eng::Ref<GoldBuffChecker> goldBuff;
    eng::Ref<ExpBuffChecker> expBuff;
    eng::Ref<DmgBuffChecker> dmgBuff;
    eng::Ref<DeathBuffChecker> deathBuff;
    eng::Ref<BaffViewer> passives;

    // Drinks the potion of `slot` as a tap on its button would (the button's lock and count apply).
    void Drink(Slot slot);
};
