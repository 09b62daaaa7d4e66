#pragma once

#include "core/InventorySaver.hpp"
#include "platform/engine/Component.hpp"

// The upgrade screen: upgrade points and the four stat tracks.
class UpgradeManager : public eng::Component {
  public:
    static constexpr int kPointsPerLevel = 3;

    int points = 0;

    // Credits the upgrade points of one level gained.
    virtual void IncreasePoints() {
        points = InventorySaver::inv->GetInt("UpgradePoints", 0) + kPointsPerLevel;
        InventorySaver::inv->SetInt("UpgradePoints", points);
    }
};
