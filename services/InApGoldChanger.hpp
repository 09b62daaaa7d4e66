#pragma once
// Diamonds for gold: one lot pays five times the gold an enemy of the player's level pays.

#include "services/InApChanger.hpp"

class InApGoldChanger : public InApChanger {
  public:
    static constexpr int kEnemiesPerLot = 5;

    eng::Ref<eng::Text> goldText;
    BigAmount startGoldCount; // gold per lot, from the balance table at every refresh
    BigAmount goldToIncrease;

    void UpdateSlider() override;
    void Buy() override;

  protected:
    void SetGain(int lots) override;

  private:
    void IncreaseGold(const BigAmount& amount);
};
