#pragma once
// A potion button on the battle screen. One button drinks one kind of potion of one size: health heals at
// once; damage, critical and dodge switch an effect on for `reloadTime` - 5 seconds. After a drink the
// button stays locked for its cooldown, counted in whole seconds of game time. The remaining time is kept
// under the button's key, so an effect still running when the game was left resumes at the next start
// with what was left (time spent with the game closed does not count).

#include "combat/CombatEffects.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/Player.hpp"
#include "core/SaveKey.hpp"
#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <optional>
#include <string>

class PoitionUse : public eng::Component {
  public:
    // Percentage points added to every enemy's miss chance; 0 while no dodge potion runs.
    static constexpr int& poitionMiss = CombatEffects::poitionMiss;
    // The lock outlasts a timed effect by this margin; a stored time above it means something still runs.
    static constexpr float kMargin = 5.0f;

    // The four kinds; which one a button is follows from the operation its click is bound to.
    enum class Kind { None, Hp, Dmg, Crit, Miss };

    // Scene configuration.
    std::string name; // storage key of the remaining time
    int id = 0;       // item id of the potion
    bool small = false;
    bool epic = false; // health potions only
    float reloadTime = 0.0f;
    eng::Callback onStart; // the kind's resume operation, run at start while an effect is still running
    eng::Ref<EnemyManager> em;
    eng::Ref<Player> player;
    eng::Ref<eng::Text> countT;
    eng::Ref<eng::GameObject> passiveCash; // shown while the effect runs; may be absent
    eng::Ref<eng::Image> fillImg;
    eng::Ref<eng::Text> effectT; // optional: the effect's seconds left, inside passiveCash

    // Working state.
    eng::Ref<eng::Button> btn;
    float time = 0.0f; // remaining cooldown plus the margin

    // Uses of each kind over every potion button together, so no button writes back a stale count.
    static inline int hpAch = 0, dmgAch = 0, missAch = 0, critAch = 0;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Drink one potion (bound to the button).
    void UseHp();
    void UseDmg();
    void UseCrit();
    void UseMiss();
    // Resume an effect after a restart (through onStart).
    void StartHp();
    void DmgOnStart();
    void CritOnStart();
    void MissOnStart();
    // End of an effect or of the health cooldown.
    void StopDmg();
    void StopCrit();
    void StopMiss();
    void CheckHp();
    // Reload the state and refresh the button; at start, and after a potion was granted to it.
    void CheckPot();
    void ShowAndGet();
    void AddHp();
    void AddDmg();
    void AddCrit();
    void AddMiss();

    // Potions of `id` the player can drink: the stack in the inventory (not those still waiting in
    // the overflow queue, which a drink could not take from).
    static int Held(int id);
    // The timed effect this button runs now, if any.
    Kind active() const noexcept { return active_; }
    bool counting() const noexcept { return counting_; }

  private:
    struct KindRule {
        int smallValue, normalValue;
        SaveKey counterKey;
        std::array<int, 3> achievements; // on the 1st, 10th and 50th use
    };
    static const KindRule& Rule(Kind kind);
    static int& Counter(Kind kind);
    int* Field(Kind kind) const; // the effect field the kind sets; nullptr without its owner

    bool UseTimed(Kind kind);
    void Resume(Kind kind);
    void Stop(Kind kind);
    void CountUse(Kind kind);
    void StartCountdown();
    eng::Routine Countdown();
    void ShowLeft();
    // The stored time changed under the button (a reload after death clears it): drop what runs and
    // take up what is stored.
    bool ChangedOutside() const;
    void Resync();
    void Persist(float value);
    void Save();

    eng::RoutineHandle routine_;
    Kind active_ = Kind::None;
    bool counting_ = false;
    bool loaded_ = false;
    std::optional<float> stored_; // what the key held when this button last read or wrote it
};
