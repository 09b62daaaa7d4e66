#pragma once
// The game-service client's owner: starts it (sign-in, cloud save, cloud load) and unlocks
// achievements by index. One per process; it survives scene loads.
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Singleton.hpp"
#include "services/AchievementContent.hpp"

#include <array>
#include <string>
#include <vector>

namespace eng {
class IGameServiceClient;
}

class GameServiceManager : public eng::Component {
  public:
    static constexpr int kAchievementCount = AchievementContent::kCount;
    static inline GameServiceManager* instance = nullptr;

    GameServiceManager() = default;
    // The client must outlive the component; nullptr runs without a game service. `achievements` is the
    // achievement table (AchievementContent), one entry per index.
    GameServiceManager(eng::IGameServiceClient* client, std::vector<AchievementDef> achievements)
        : client_(client), achievements_(std::move(achievements)) {}

    bool cloudSaveEnabled = true;
    bool autoSignIn = true;
    bool autoCloudLoad = true;
    // Identifier on the game service by index, filled at creation.
    const std::array<std::string, kAchievementCount>& achieveName() const { return achieveName_; }
    const std::vector<AchievementDef>& achievements() const { return achievements_; }
    // The entry of a service identifier, for the unlock notice; nullptr when unknown.
    const AchievementDef* FindAchievement(const std::string& id) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Unlocks achievement `id` (0 to 60) on the game service, without waiting for the result.
    // Any other index is ignored with a warning.
    virtual void SetAchieve(int id);

    eng::IGameServiceClient* client() const { return client_; }

  private:
    eng::IGameServiceClient* client_ = nullptr;
    std::array<std::string, kAchievementCount> achieveName_;
    std::vector<AchievementDef> achievements_;
    eng::ScopedListener reached_; // achievements reached by the game (ReachAchievement)
};
