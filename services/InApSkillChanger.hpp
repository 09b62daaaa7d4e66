#pragma once
// Diamonds for spell points.

#include "services/InApChanger.hpp"

class InApSkillChanger : public InApChanger {
  public:
    eng::Ref<eng::Text> skillText;
    int startSkillCount = 1; // spell points per lot
    int skillToIncrease = 0;

    void Buy() override;

  protected:
    void SetGain(int lots) override;

  private:
    void IncreaseSkill(int points);
};
