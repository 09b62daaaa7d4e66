#pragma once
// The death screen of the battle scene: continue on the spot (ad or diamonds) or reload with the
// death penalties.

#include "combat/CombatKeys.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <array>
#include <functional>
#include <vector>

class DeathScreen : public eng::Component {
  public:
    // Potion and spell cooldowns a reload clears.
    static constexpr const auto& kTimerKeys = CombatKeys::kTimerKeys;
    static constexpr float kDeathPenaltySeconds = 180.0f;

    // Battle interface hidden while the death screen shows.
    std::vector<eng::Ref<eng::GameObject>> close;
    eng::Ref<eng::GameObject> deathScr;
    eng::Ref<eng::GameObject> em; // the enemy found at the last Continue
    // Loads a scene through the scene fader (its FadeTo), wired by the scene. Without one the record
    // is saved with a time stamp and the scene is loaded at once.
    std::function<void(int)> sc;
    // Raised when the screen closes after a continue; the player (whose `ds` this is) heals to full.
    eng::Event<> closed;
    eng::Ref<MoneySystem> ms;
    // Captions of the reload button, one for each place it leads to; the death screen shows the one
    // that matches where the player would go.
    eng::Ref<eng::GameObject> reloadToBattle, reloadToTitle;

    // Hides the battle interface and opens the death screen.
    void OnDeath();
    // Removes the current enemy, heals the player to full and closes the screen.
    void Continue();
    // The same for the boss fight, which keeps its enemy.
    void ContinueBoss();
    // The continue of this screen, for its ad and diamond buttons: ContinueBoss in the boss fight
    // (`keepsEnemy`), Continue elsewhere.
    void ContinueHere();
    bool keepsEnemy = false;
    // Pays the death penalties and leaves the battle.
    void Reload();
    // The scene a reload leads to: the battle once the first tutorial steps are done, else the start.
    static int ReloadScene();

  private:
    void CloseScreen();
};
