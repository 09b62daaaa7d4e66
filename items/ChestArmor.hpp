#pragma once
// The gear chest: when the screen starts, every item of the block that matches the player's level
// tier gets full weight (100), so the chest mostly gives gear of the player's own level.
// Tier = (Level - start) / step, clamped to 0..4; item j is in block j / setItemCount.

#include "items/AchieveOpenChest.hpp"
#include "items/ChestRandom.hpp"
#include "items/SlotsManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

class ChestArmor : public eng::Component {
  public:
    static constexpr int kTierWeight = 100;
    static constexpr int kMaxTier = 4;

    // Scene configuration.
    int start = 0;
    int step = 1;
    int setItemCount = 1;
    eng::Ref<SlotsManager> sm;
    eng::Ref<eng::GameObject> noSlotsExeption;
    eng::Ref<AchieveOpenChest> achive;

    // Working state.
    eng::Ref<ChestRandom> cr;
    int maxValue = 0;

    int ItemLevel() const { return itemLevel_; }
    void ItemLevel(int value) { itemLevel_ = value < 0 ? 0 : value > kMaxTier ? kMaxTier : value; }

    // The tier of a level for a chest configured with start and step.
    static int TierOf(int level, int start, int step);
    // Full weight to the block of `tier`; the other items keep theirs.
    static void WeighTier(std::vector<ChestItem>& items, int tier, int setItemCount);

    void Start() override;
    void UseRandom();

  private:
    int itemLevel_ = 0;
};
