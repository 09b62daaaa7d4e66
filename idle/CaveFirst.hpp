#pragma once
// The first visit to the caves tops the gold up to 1592, once ("FirstCave").

#include "core/MoneySystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

class CaveFirst : public eng::Component {
  public:
    static constexpr int kGold = 1592;

    eng::Ref<MoneySystem> ms;

    void Start() override;
};
