#pragma once
// The daily reward panel: three rows that unlock by today's play time (more than 15, 30 and 60
// minutes), each taken once a day for free or doubled (or more) through a rewarded ad, and an open-all
// ad that unlocks every row for the rest of the day. Row 0 pays an item drawn each day, row 1 keys,
// row 2 one of three timed buffs drawn each day.

#include "core/KeyShower.hpp"
#include "idle/DailyContent.hpp"
#include "idle/TimeCountDown.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

class EveryDayReward : public eng::Component {
  public:
    static constexpr int kRows = 3;
    static constexpr int kTakenMark = 213;
    static constexpr std::array<int, kRows> kUnlockAfter{900, 1800, 3600}; // seconds played, exclusive
    static constexpr int kBuffSeconds = 1800;                              // free; the ad pays 3600

    // Scene configuration.
    std::vector<int> item1;       // row 0's candidates, catalogue ids
    int item2 = ItemIds::Key;     // row 1's item
    std::vector<DailyBuff> item3; // row 2's buffs: damage, experience, gold
    std::array<eng::Ref<eng::Image>, kRows> images;
    std::array<eng::Ref<eng::Text>, kRows> texts;
    eng::Ref<eng::Text> timeText;
    std::array<eng::Ref<eng::Button>, kRows> knopashki;          // free claims
    std::array<eng::Ref<eng::Button>, kRows> revardnieKnopashki; // ad claims
    eng::Ref<eng::Button> openAll;
    eng::Ref<eng::GameObject> buyEffect; // reward pop-up; its third child shows the reward
    std::string uiMask = "check-mark";
    // Grants buff `index` (0 damage, 1 experience, 2 gold) for `seconds`.
    std::function<void(int index, float seconds)> grantBuff;

    // Working state.
    std::array<bool, kRows> itemTaken{};
    eng::Ref<KeyShower> ks;
    eng::Ref<TimeCountDown> tcd;
    int firstInd = 0, thirdInd = 0;
    int lang = 0;
    bool isOpenAll = false;

    void Start() override;

    void OnButtonClick(int id);
    void OnButtonAdClick(int id);
    void OpenAll();
    // Starts the refresh routine; for the control that reopens the panel.
    void StartCount();
    void Enable();
    static std::string TimeToText(int time);

    // Row `id` can be claimed now: untaken, and unlocked by play time or the open-all ad.
    bool Claimable(int id) const;
    int PlaySeconds() const { return tcd ? tcd->timeInSec : 0; }

  private:
    eng::Routine Refresh();
    void RefreshRows();
    void Claim(int id, bool doubled);
    void ShowRow(int id);
    void ShowTaken(int id);
    void ShowReward(int id);
    const InventoryItem* RowItem(int id) const;

    eng::RoutineHandle refresh_;
};
