#pragma once
// The level-up panel. Every level gained pays diamonds (the kills of that level its experience takes)
// and spell points (5 at every 50th level, 3 at every 10th, else 1); the levels of the reward table
// also give items and a message. A plain level pays at once and the game runs on; a level with extras
// brings the game clock smoothly to a halt, waits for the player to take the reward, then brings the
// clock back and closes the panel.
//
// Each level's reward is paid exactly once: the record keeps the last level paid ("RegardLevel"), so
// several levels gained by one kill are all paid by the single panel they open, and a reward still on
// screen when the app goes away is paid then (and, should the process die first, when the battle
// opens again).

#include "core/MoneySystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "progression/LevelRegards.hpp"
#include "progression/NewLevelItem.hpp"

#include <vector>

class NewLevelShow : public eng::Component {
  public:
    static constexpr float kSettleSeconds = 1.25f;

    // Scene configuration.
    std::vector<LevelRegard> regards; // by level, 0 to 1000
    std::vector<eng::Ref<NewLevelItem>> items;
    eng::Ref<eng::Text> levelText, magicText, diamondText, description;
    eng::Ref<eng::GameObject> itemsPanel, descPanel;
    // The card with the take button, shown while a reward waits to be taken.
    eng::Ref<eng::GameObject> takePanel;
    // The card's own copies of the level, diamonds and spell points, in large.
    eng::Ref<eng::Text> takeLevelText, takeMagicText, takeDiamondText;
    // Raised after a reward was paid (the spell-point counters show the new points).
    eng::Event<> rewardTaken;
    eng::Ref<eng::GameObject> dm; // the tutorial dialogue
    eng::Ref<MoneySystem> ms;
    // The scene's fade panel. The clock is not halted while it covers the scene: the fade counts fixed
    // steps, which stop with the clock, so a halt during a scene's fade-in (a reward still owed when the
    // battle opens) or fade-out (a level gained as the player leaves) would leave the cover over the
    // take button for good.
    eng::Ref<eng::CanvasGroup> cover;
    // How long a plain level's notice stays, in real time.
    float plainSeconds = 1.5f;
    // Raised when a reward reaches a tutorial step (levels 1, 3, 10 and 25 while the tutorial runs).
    eng::Event<int> tutorialStep;

    int level = 0;
    bool noBack = false;

    // Reward formulas. `diamonds` is expForLevel[L] / mobExpForLevel[L] of the balance table.
    static int SpellPointsFor(int L);
    static BigAmount DiamondsFor(int L);

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Pays every level not paid yet, up to the level stored now. Bound to the take button.
    void TakeRegard();
    void Diact();
    // The player gained a level while the panel may already be up: a waiting panel adds the level to
    // what it shows, a finished one shows again.
    void LevelGained();
    // Whether the record holds levels whose reward was never paid.
    static bool Pending();

    // The first level the panel pays.
    int firstLevel() const { return first_; }
    bool waiting() const { return waiting_; }

  private:
    void Show();
    void Refresh();
    eng::Routine Halt();
    eng::Routine Resume();
    eng::Routine HideLater();
    void RestoreClock();
    void Tutorial(int L);

    int first_ = 0;
    bool waiting_ = false;    // extras shown, not yet taken
    bool clockMoved_ = false; // this panel changed the time scale and has not given it back
    eng::RoutineHandle halt_, resume_, hide_;
};
