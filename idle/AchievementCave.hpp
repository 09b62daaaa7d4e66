#pragma once
// Counts claimed expeditions for the 1st, 10th, 50th and 100th expedition achievements (47 to 50).

#include "platform/engine/Component.hpp"

class AchievementCave : public eng::Component {
  public:
    static constexpr int kFirstAchievement = 47;

    int hike = 0;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void AddHike();

  private:
    void Save() const;
};
