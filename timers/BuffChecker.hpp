#pragma once
// What the four timed buffs share. Another part of the game starts a buff by storing its seconds under
// the buff's key (or through BuffGrant); the checker on the battle screen applies the buff while the key
// is there, counts the seconds down in game time, keeps the key current, and at the end removes the key,
// takes the buff back and hides its indicator.

#include "core/SaveKey.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/ui/Text.hpp"

#include <optional>
#include <string>

class BuffChecker : public eng::Component {
  public:
    float t = 0.0f;            // seconds left
    eng::Ref<eng::Text> timeT; // optional: the time left on the indicator

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    SaveKey key() const noexcept { return key_; }
    int value() const noexcept { return value_; }
    bool applied() const noexcept { return applied_; }

    // "M:SS" (or "H:MM:SS" from an hour on), as the indicators show the time left.
    static std::string FormatLeft(float seconds);

  protected:
    BuffChecker(SaveKey key, int value) : key_(key), value_(value) {}

    // Sets the buff's field to `amount` (the value while it runs, 0 when it ends). `midBattle`: the
    // battle's damage was already computed and must be computed again.
    virtual void Apply(int amount, bool midBattle) = 0;

    // Takes up the buff when its key is there (true); hides the indicator when it is not.
    bool Activate(bool midBattle);
    void StartCountdown();

  private:
    eng::Routine Countdown();
    // Takes up what someone else stored under the key since the checker last read or wrote it: a new
    // grant restarts the count with the stored seconds. False when the key was removed (the buff ends).
    bool Sync();
    void Persist();
    void End(bool deleteKey);
    void ShowLeft(float left);
    void OnGranted(SaveKey key);

    SaveKey key_;
    int value_;
    bool applied_ = false;
    std::optional<float> stored_; // what the key held when the checker last read or wrote it
    eng::RoutineHandle routine_;
    eng::ScopedListener granted_;
};
