#pragma once
// Diamonds for levels, each level with its three upgrade points; closed during the tutorial and never
// past level 1000.

#include "services/InApChanger.hpp"

class InApLevelChanger : public InApChanger {
  public:
    static constexpr int kMaxLevel = 1000;
    static constexpr int kPointsPerLevel = 3;
    static constexpr int kGuideOpen = 16; // the tutorial step from which levels are sold

    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::GameObject> buyButton, notBuyButton;
    int startLevelCount = 1; // levels per lot
    int levelToIncrease = 0;

    void UpdateSlider() override;
    void Buy() override;

  protected:
    void SetGain(int lots) override;

  private:
    void IncreaseLevel(int levels);
};
