#pragma once
// The cave screen: the choice of caves, the running expedition's countdown with its abandon and
// ad-skip controls, and the result panel whose claim pays diamonds, gold and spell points. The
// countdown itself belongs to CaveTimer; this screen only shows it, so leaving the screen stops the
// display, never the cave.
//
// A cave button calls the reward setters for what its cave pays, then StartTimeCount with its seconds.
// The object carrying the manager is a button: while the result shows, its click claims.

#include "core/GameManager.hpp"
#include "core/MoneySystem.hpp"
#include "idle/AchievementCave.hpp"
#include "idle/CaveTimer.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progression/SkillPointShow.hpp"

#include <array>
#include <string>
#include <vector>

class CaveTimeManager : public eng::Component {
  public:
    enum Row { Diamonds = 0, Gold = 1, Magic = 2 };
    enum Panel { Result = 0, Choice = 1, Running = 2 };

    // Scene configuration.
    std::vector<eng::Ref<eng::Button>> caves;
    eng::Ref<eng::Text> timeText;
    std::array<eng::Ref<eng::GameObject>, 3> value;   // reward rows, each with a child text
    std::array<eng::Ref<eng::GameObject>, 3> actions; // result, choice, running
    eng::Ref<eng::Button> stopButton;
    eng::Ref<eng::GameObject> adStopPanel;
    eng::Ref<AchievementCave> ac;
    eng::Ref<SkillPointShow> skillPoints; // the scene's spell-point counter, if it has one

    // Working state.
    bool stop = false; // the ad reward arrived: the countdown ends at once
    bool adUsed = false;
    eng::Ref<GameManager> gm;
    eng::Ref<MoneySystem> ms;
    eng::Ref<CaveTimer> ct;
    int level = 0;

    void Start() override;
    // Back on screen (its tab shown again): the running or ended cave shows as the countdown says.
    void OnEnable() override;

    void DiamondsMult(const std::string& mult);
    void GoldMult(const std::string& mult);
    void MagicMult(int mult);
    void StartTimeCount(int time);
    void DeclineCave();
    void ShowAd();
    void AdStop();
    void GiveResult();
    void EndTimer();
    static std::string TextToTime(int time);

    // The gold a cave with multiplier g pays at level L: expForLevel[L] x g.
    BigAmount GoldFor(int multiplier, int atLevel) const;
    bool ResultOwed() const;
    bool resultShown() const { return claimListener_ != 0; }

  private:
    void Resume();
    eng::Routine Display();
    void ShowOnly(Panel panel);
    void SetCavesClickable(bool clickable);
    int TimeLeft() const { return ct ? ct->time : -1; }

    eng::RoutineHandle display_;
    eng::ListenerId claimListener_ = 0;
    bool started_ = false;
};
