#pragma once
// The shop's first-visit top-up: on the first visit the gold is raised to 523 if it is lower.

#include "core/MoneySystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

class ShopOnce : public eng::Component {
  public:
    static constexpr int kGold = 523;

    eng::Ref<MoneySystem> ms;

    void Start() override;
};
