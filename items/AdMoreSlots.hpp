#pragma once
// The offer of five more inventory places, for gold at the next price step or through a rewarded ad.
// Once every price step is bought the offer is gone for good.

#include "core/BigAmount.hpp"
#include "core/MoneySystem.hpp"
#include "items/SlotsManager.hpp"
#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

class AdMoreSlots : public eng::Component {
  public:
    static constexpr std::size_t kSteps = 8;
    static constexpr int kDonePadding = 30; // the grid's bottom padding once the offer is gone

    // Scene configuration.
    std::vector<std::string> strCost; // price steps in gold, at most eight
    eng::Ref<eng::Text> costText;
    eng::Ref<SlotsManager> sm;
    eng::Ref<eng::GridLayoutGroup> grid; // the grid of places; its padding makes room for the offer
    eng::Ref<eng::GameObject> offer;     // what hides when every step is bought; this object if unset
    // The ad gateway: shows a rewarded ad and runs the grant when it pays (bound by the scene).
    std::function<void(const eng::Callback& grant)> mm;

    // Working state.
    std::array<BigAmount, kSteps> cost{};
    int costLevel = 0; // purchases made, the index of the next price
    int used = 0;      // gold purchases since the last one through an ad
    eng::Ref<MoneySystem> ms;

    const std::array<BigAmount, kSteps>& Cost() const { return cost; }
    int Steps() const { return static_cast<int>(std::min(strCost.size(), kSteps)); }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnClick(); // through an ad
    void Buy();     // for gold
    void IncreaseCost();

  private:
    void Finish();
    void SaveUsed();
};
