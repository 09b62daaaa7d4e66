/*
 * Keeps two lists on the same entry by comparing each with its last seen selection; the one that
 * changed moves the other.
 */
#include "world/MapIndex.hpp"

void MapIndex::Update() {
    if (!maps || !index || maps->gliding() || index->compPos.empty()) return;
    // While indexShown_ is -1 the numbers cannot lead, so they first follow the list.
    if (index->selectedMapId != indexShown_ && indexShown_ >= 0) {
        // The player moved the numbers: the list goes along.
        maps->JumpTo(index->selectedMapId);
    } else if (maps->selectedMapId != listShown_) {
        index->CentreOn(maps->selectedMapId);
    }
    listShown_ = maps->selectedMapId;
    indexShown_ = index->selectedMapId;
}

void MapIndex::Choose(int i) {
    if (!maps || !index) return;
    maps->JumpTo(i);
    index->CentreOn(i);
    listShown_ = maps->selectedMapId;
    indexShown_ = index->selectedMapId;
}
