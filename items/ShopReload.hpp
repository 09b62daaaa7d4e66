#pragma once
// The process-wide lock of the ad-unlock buttons: once one of them is used, all of them wait 90 seconds
// of running game time (a paused game does not count down). The lock is not saved.

#include "platform/engine/Component.hpp"

class ShopReload : public eng::Component {
  public:
    static constexpr float kLockSeconds = 90.0f;
    static inline ShopReload* shopRel = nullptr;

    bool reload = false; // the lock

    void Awake() override;
    void OnDestroy() override;

    // Locks for the next 90 seconds of game time. Locking again while locked starts the 90 seconds
    // afresh, so the lock always lasts 90 seconds from the latest use.
    void StartReload();
    void StopReload();
};
