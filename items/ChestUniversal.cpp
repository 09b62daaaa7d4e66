/*
 * On start this completes the weights of the ChestRandom beside it, sums them and makes itself
 * that chest's opening routine; later openings draw over the stored sum.
 */
#include "items/ChestUniversal.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"

void ChestUniversal::WeighLevel(std::vector<ChestItem>& items, int level) {
    const int wanted = level / kLevelsPerItem;
    // Counts only zero-weight items: with weights 5, 0, 0 and level 150, wanted is 1 and the third
    // item gets 70.
    int number = 0;
    for (ChestItem& it : items) {
        if (it.chance != 0) continue;
        if (number == wanted) {
            it.chance = kLevelWeight;
            return;
        }
        ++number;
    }
}

void ChestUniversal::Start() {
    cr = GetComponent<ChestRandom>();
    if (!cr) return;
    const eng::Ref<ChestUniversal> self(this);
    cr->myDelegate = [self] {
        if (self) self->UseRandom();
    };
    WeighLevel(cr->items, InventorySaver::Store().GetInt(CoreKeys::Level, 0));
    // Summed after WeighLevel, or the range drawn over would leave out the added 70.
    maxValue = ChestRandom::SumOfWeights(cr->items);
    cr->SetCount();
}

void ChestUniversal::UseRandom() {
    if (cr) cr->Open(maxValue, sm.get(), noSlotsExeption.get(), achive.get());
}
