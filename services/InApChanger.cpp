/*
 * Prices a purchase in lots: UpdateSlider sets the range from the diamonds held, ChangeSliderValue
 * turns the chosen lots into cost and gain, and Buy in a derived class uses the helpers here to
 * check, deduct, show the pop-up and finish. diamondsToDecrease carries the cost from the slider
 * to the purchase.
 */
#include "services/InApChanger.hpp"

#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "core/StoreAutoSave.hpp"
#include "services/IAPManager.hpp"

#include <cmath>

namespace {
BigAmount StoredDiamonds() {
    return BigAmount::Parse(InventorySaver::Store().GetString(CoreKeys::Diamonds, "0"));
}
} // namespace

void InApChanger::UpdateSlider() {
    if (!slider) return;
    // Whole lots the diamonds pay for, counted exactly: a float quotient can round up past what the
    // diamonds cover, and the last notch of the slider would then be refused.
    BigAmount lots(1);
    if (startDiamCount > 0) {
        lots = StoredDiamonds() / BigAmount(startDiamCount);
        // With 100 diamonds a lot, 250 held give a maximum of 2. 99 held give 0, raised to 1, and
        // EnoughDiamonds then refuses the purchase.
        if (lots < 1) lots = BigAmount(1);
        if (lots > kMaxLots) lots = BigAmount(kMaxLots);
    }
    slider->SetWholeNumbers(true);
    slider->SetMinValue(1.0f);
    slider->SetMaxValue(lots.ToFloat());
    slider->SetValueWithoutNotify(1.0f);
    // The value was set without notifying, so the totals are recomputed here.
    ChangeSliderValue();
}

int InApChanger::Lots() const {
    if (!slider) return 1;
    const float v = slider->value();
    if (!(v >= 1.0f)) return 1; // NaN too
    return static_cast<int>(std::min<float>(std::trunc(v), static_cast<float>(kMaxLots)));
}

void InApChanger::ChangeSliderValue() {
    const int n = Lots();
    diamondsToDecrease = BigAmount(startDiamCount) * n;
    SetGain(n);
    if (sliderCount) sliderCount->text = "x" + std::to_string(n);
    if (diamondText) diamondText->text = Times(diamondsToDecrease);
}

bool InApChanger::EnoughDiamonds() const {
    if (diamondsToDecrease <= StoredDiamonds()) return true;
    if (notHaveEnoughDiamonds) notHaveEnoughDiamonds->SetActive(true);
    PlaySfx("Click");
    return false;
}

void InApChanger::DecreaseDiamonds(const BigAmount& amount) {
    // Read again at the moment of the purchase.
    InventorySaver::Store().SetString(CoreKeys::Diamonds, (StoredDiamonds() - amount).ToString());
}

void InApChanger::SetBuyEffect(const std::string& amount) {
    if (buyEffect) buyEffect->Show(buySprite, amount);
}

void InApChanger::Finish() {
    PlaySfx("Buy");
    // This resets the cost and gain to one lot, so a purchase must use them before calling Finish.
    IAPManager::UpdateChangers();
    IAPManager::UpdateCurrency();
    StoreAutoSave::Request();
}

std::string InApChanger::Times(const BigAmount& amount) {
    return "x" + MoneySystem::ValueToUI(amount.ToString());
}
