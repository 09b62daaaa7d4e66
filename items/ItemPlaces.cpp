#include "items/ItemPlaces.hpp"

#include "core/InventorySaver.hpp"
#include "items/ItemView.hpp"

int ItemPlaces::Count() {
    return InventorySaver::Store().saveData.savedItems.Count();
}

int ItemPlaces::Get(int place) {
    if (place < 0 || place >= Count()) return 0;
    return InventorySaver::Store().saveData.savedItems[place];
}

void ItemPlaces::Set(int place, int id) {
    if (place < 0 || place >= Count()) return;
    InventorySaver::Store().saveData.savedItems.Set(place, id);
}

int ItemPlaces::Held(int id) {
    const InventorySaver& inv = InventorySaver::Store();
    if (id < 0 || id >= inv.saveData.savedCount.Count()) return 0;
    return inv.saveData.savedCount[id];
}

bool ItemPlaces::CacheEmpty() {
    return CacheSize() == 0;
}

int ItemPlaces::CacheSize() {
    const InventorySaver& inv = InventorySaver::Store();
    return inv.saveData.cachedItems ? inv.saveData.cachedItems->Count() : 0;
}

std::optional<int> ItemPlaces::TakeCached() {
    while (!CacheEmpty()) {
        const int id = InventorySaver::Store().saveData.cachedItems->Dequeue();
        // A stack that found a place after its id was queued already shows the whole count there;
        // placing the queued id as well would show one stack twice.
        const InventoryItem* def = ItemView::Definition(id);
        if (def && !def->suit && Holding(id) >= 0) continue;
        return id;
    }
    return std::nullopt;
}

int ItemPlaces::Holding(int id) {
    for (int p = 0; p < Count(); ++p)
        if (Get(p) == id) return p;
    return -1;
}
