#pragma once
// The balance table of the running game: one per process, tagged "GM", loaded from the resource
// "Delvorian160421" when it is created and read-only afterwards.
#include "core/BalanceTable.hpp"
#include "platform/engine/Component.hpp"

class GameManager : public eng::Component, public BalanceTable {
  public:
    static GameManager* instance;

    void Awake() override;
    void OnDestroy() override;
};
