#include "core/StoreAutoSave.hpp"

void StoreAutoSave::OnEnable() {
    ivs = InventorySaver::inv;
}

void StoreAutoSave::SavePP() {
    if (saveRel) return;
    if (ivs) ivs->SaveWithTime();
    saveRel = true;
    Invoke([this] { ReSave(); }, kPause);
}

void StoreAutoSave::ReSave() {
    saveRel = false;
}
