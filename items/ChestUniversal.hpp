#pragma once
// The universal chest: when the screen starts, the zero-weight item whose number among the zero-weight
// items equals Level / 100 gets weight 70, so the chest adds one item that grows with the player.

#include "items/AchieveOpenChest.hpp"
#include "items/ChestRandom.hpp"
#include "items/SlotsManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

class ChestUniversal : public eng::Component {
  public:
    static constexpr int kLevelWeight = 70;
    static constexpr int kLevelsPerItem = 100;

    // Scene configuration.
    eng::Ref<SlotsManager> sm;
    eng::Ref<eng::GameObject> noSlotsExeption;
    eng::Ref<AchieveOpenChest> achive;

    // Working state.
    eng::Ref<ChestRandom> cr;
    int maxValue = 0;

    // Weight 70 to the (level / 100)-th zero-weight item; nothing changes when there are fewer.
    static void WeighLevel(std::vector<ChestItem>& items, int level);

    void Start() override;
    void UseRandom();
};
