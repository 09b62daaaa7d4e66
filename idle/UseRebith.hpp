#pragma once
// The rebirth panel. From level 50 x n (n the number of the coming rebirth) the rebirth trades the run
// for diamonds: 10 a level plus 3.2 a level of every worn item, doubled once a run by an ad. It backs
// the record up first, then wipes it down to the kept keys (the rebirth bonuses, settings, tutorial
// state, first-visit marks, achievement counters, the player's first-launch answers, bought packs and
// paid link rewards) and starts a fresh item storage.

#include "core/BigAmount.hpp"
#include "core/MoneySystem.hpp"
#include "core/SaveKey.hpp"
#include "items/EquipSlot.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

class UseRebith : public eng::Component {
  public:
    static constexpr int kLevelStep = 50;
    static constexpr int kDiamondsPerLevel = 10;
    static constexpr int kFirstRebirthAchievement = 23;

    // An integer key the rebirth keeps, in its place of `savedPrefs`.
    struct KeptInt {
        SaveKey key;
        int defaultValue;
    };
    static const std::array<KeptInt, 27>& KeptInts();
    // Keys the rebirth writes back only where they existed: the packs as 1, the link rewards as "".
    static const std::array<SaveKey, 3>& KeptPacks();
    static const std::array<SaveKey, 5>& KeptLinks();

    // Scene configuration.
    eng::Ref<MoneySystem> ms;
    eng::Ref<eng::Button> btn;
    eng::Ref<eng::Text> diamondsText;
    std::vector<eng::Ref<EquipSlot>> eqp; // the seven equipment places
    eng::Ref<eng::Button> x2Button;
    eng::Ref<eng::GameObject> usableText;
    eng::Ref<eng::Text> waitForLevelText;
    eng::Ref<eng::GameObject> backUpFailed; // shown when the backup could not be written
    std::function<void()> reborn;           // after a rebirth: where the new run begins

    // Working state.
    BigAmount diamonds;    // the wallet's total after the rebirth, set by CountRebith
    BigAmount newDiamonds; // what this rebirth pays

    const std::array<int, 100>& SavedPrefs() const { return savedPrefs; }

    void Start() override;
    // The panel opens: availability and the payment are shown afresh.
    void OnEnable() override;

    // The level the coming rebirth needs.
    static int RequiredLevel();
    bool Usable() const;
    // Shows whether the rebirth can be done now, and enables the button accordingly.
    void ShowAvailability();
    // Computes and shows the payment.
    void CountRebith();
    // The doubling offer and its grant (the ad's success callback).
    void ShowAddR();
    void AddMult();
    // The rebirth (bound to `btn`). False, with the record untouched, below the required level or when
    // the backup cannot be written.
    bool Rebith();

  private:
    void TakeReferences();
    std::array<int, 100> savedPrefs{};
};
