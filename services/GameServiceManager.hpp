#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Singleton.hpp"

// The game-service client's owner: signs in, keeps the cloud copy and unlocks achievements by index.
class GameServiceManager : public eng::Component {
  public:
    static inline GameServiceManager* instance = nullptr;

    void Awake() override { eng::ClaimSingleInstance(instance, this); }
    void OnDestroy() override { eng::ReleaseSingleInstance(instance, this); }

    // Unlocks achievement `id` (0 to 60) on the game service, without waiting for the result.
    virtual void SetAchieve(int id) { (void)id; }
};
