/*
 * Tunes the weights of the ChestRandom on the same object to the player's level, then supplies the
 * draw that its button runs.
 */
#include "items/ChestArmor.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"

int ChestArmor::TierOf(int level, int start, int step) {
    if (step <= 0) return 0;
    // Level 37 with start 10 and step 10 gives 27 / 10 = 2. The wider type keeps the subtraction
    // from overflowing.
    const long long tier = (static_cast<long long>(level) - start) / step; // truncates toward zero
    return tier < 0 ? 0 : tier > kMaxTier ? kMaxTier : static_cast<int>(tier);
}

void ChestArmor::WeighTier(std::vector<ChestItem>& items, int tier, int setItemCount) {
    if (setItemCount <= 0) return;
    // With setItemCount 3 and tier 1, items 3, 4 and 5 are raised.
    for (std::size_t j = 0; j < items.size(); ++j)
        if (static_cast<int>(j) / setItemCount == tier) items[j].chance = kTierWeight;
}

void ChestArmor::Start() {
    cr = GetComponent<ChestRandom>();
    if (!cr) return;
    const eng::Ref<ChestArmor> self(this);
    cr->myDelegate = [self] {
        if (self) self->UseRandom();
    };
    ItemLevel(TierOf(InventorySaver::Store().GetInt(CoreKeys::Level, 0), start, step));
    WeighTier(cr->items, ItemLevel(), setItemCount);
    // Must follow the weighting: maxValue bounds the draw, and an earlier sum would no longer
    // match the weights.
    maxValue = ChestRandom::SumOfWeights(cr->items);
    cr->SetCount();
}

void ChestArmor::UseRandom() {
    if (cr) cr->Open(maxValue, sm.get(), noSlotsExeption.get(), achive.get());
}
