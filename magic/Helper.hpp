#pragma once
// One hired helper's card: its level and the gold price of the next one, a tap buys a level, holding
// buys one every 0.05 s after half a second (real time, so also while the game is frozen). While the
// card is shown its helper acts on its own: the knight, the warrior and the mage strike the current
// enemy, the healer heals the player, each every `timeToAtack` seconds of game time.
//
// The helper is an item: the item count of `id` is its level count, 0 meaning not hired. The shown
// level is the count plus the kind's start level; it never passes 1000 nor the player's level.

#include "combat/Enemy.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/Player.hpp"
#include "core/BigAmount.hpp"
#include "core/InventoryItem.hpp"
#include "core/MoneySystem.hpp"
#include "magic/HelperStats.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <functional>
#include <vector>

class Helper : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
  public:
    static constexpr int kMaxLevel = 1000;
    static constexpr float kFirstRepeat = 0.5f;
    static constexpr float kRepeatEvery = 0.05f;
    // The shortest interval a rebirth bonus can bring an action to, as a share of the configured one.
    static constexpr int kMaxShortenPercent = 90;
    // Boost of damage or heal in percent, by level of the helper-boost spell.
    static constexpr std::array<int, 5> elevateStat{0, 10, 15, 20, 30};

    // Scene configuration.
    InventoryItem item; // its name selects the kind
    int id = 0;
    float timeToAtack = 2.0f; // shortened once at start by the rebirth bonus
    eng::Prefab damageText;
    eng::Prefab atackEffect;
    eng::Prefab healEffect; // the healer's: shown on the card at each heal
    eng::Ref<eng::Text> countText, priceText;
    eng::Ref<eng::Image> spellRelImg;
    // Achievement unlock; the scene wires it to the game service.
    std::function<void(int)> setAchieve;
    // Whether holding the card buys levels (the camp's cards); a card on the battle field only shows.
    bool buys = true;
    // Raised when the card has its figures at start and after every level bought.
    eng::Event<> changed;

    // Found at start.
    eng::Ref<Enemy> enemy;
    eng::Ref<EnemyManager> em;
    eng::Ref<MoneySystem> ms;
    eng::Ref<Player> pl;
    eng::Ref<HelperStats> hs;
    int startLevel = 0;
    int elevate = 0;
    std::vector<BigAmount> price, damage;
    BigAmount dmg, prc;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Buys one level; true when it was bought.
    bool UpStats();
    // The card's click: one level, unless this press already bought by holding.
    void Tap();
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;

    bool IsHealer() const;
    // Level count: the item count of `id`.
    int Count() const;
    // Whether the kind is one of the four; a card of any other item does nothing.
    bool KnownKind() const { return known_; }
    // The start level of the kind an item name selects; -1 for an item that is no helper. Whatever
    // hands out a helper (a level reward, the shop) does so from this level on, so that the card never
    // shows a level above the player's.
    static int StartLevelOf(const std::string& itemName);

  private:
    eng::Routine FastGrade();
    // The action routines: the healer's heals, the others' strikes, on the same loop.
    eng::Routine Atack();
    eng::Routine HealRoutine();
    eng::Routine ActionLoop(void (Helper::*action)());
    void Heal();
    void Strike();
    BigAmount Boosted(int count) const;
    void ShowLevel(int count);
    int AchievementOfKind() const;

    eng::RoutineHandle fastGrade_, action_;
    bool held_ = false; // the current press has bought by holding
    bool started_ = false;
    bool known_ = false;
};
