#pragma once
// Counts chest openings for the 1st, 10th, 50th and 100th opening achievements (#19 to #22).

#include "platform/engine/Component.hpp"

class AchieveOpenChest : public eng::Component {
  public:
    static constexpr int kFirstAchievement = 19;

    int buyChest = 0; // chests opened so far

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // One opening.
    void AdChest();

  private:
    void Save() const;
};
