#pragma once
// What the three diamond exchanges share: a slider that chooses how many lots to buy, the total cost in
// diamonds, the refusal when the diamonds do not suffice, and the pop-up after a purchase. Each
// exchange adds its gain. The in-app store refreshes every exchange on screen after any change of the
// diamonds (IAPManager::UpdateChangers); opening a panel refreshes it too.

#include "core/BigAmount.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "services/InApBuyEffect.hpp"

#include <string>

class InApChanger : public eng::Component {
  public:
    // The most lots one purchase takes, so that every total stays far inside what the record's whole
    // numbers hold.
    static constexpr int kMaxLots = 1'000'000;

    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Text> diamondText; // total cost
    eng::Ref<eng::Text> sliderCount; // number of lots
    std::string buySprite;           // shown in the pop-up
    eng::Ref<eng::GameObject> notHaveEnoughDiamonds;
    eng::Ref<InApBuyEffect> buyEffect;
    int startDiamCount = 100; // diamonds per lot
    BigAmount diamondsToDecrease;

    void OnEnable() override { UpdateSlider(); }

    // The slider's maximum from the diamonds held, its value back to 1, and the texts.
    virtual void UpdateSlider();
    // Bound to the slider's value-changed event: the totals of the chosen number of lots.
    void ChangeSliderValue();
    // Bound to the panel's buy button.
    virtual void Buy() = 0;

    // The number of lots the slider chooses (at least 1).
    int Lots() const;

  protected:
    // The exchange's gain for `lots` lots, and its text.
    virtual void SetGain(int lots) = 0;
    // True when the stored diamonds cover diamondsToDecrease; otherwise shows the refusal.
    bool EnoughDiamonds() const;
    void DecreaseDiamonds(const BigAmount& amount);
    void SetBuyEffect(const std::string& amount);
    // The end of every purchase: the sound, the refreshed screens and a save.
    static void Finish();
    static std::string Times(const BigAmount& amount);
};
