/*
 * A save shuts a gate for kPause; requests arriving meanwhile collapse into one flag, and ReSave
 * opens the gate and turns that flag into one further save.
 */
#include "core/StoreAutoSave.hpp"

#include "platform/engine/Find.hpp"

void StoreAutoSave::OnEnable() {
    ivs = InventorySaver::inv;
}

void StoreAutoSave::SavePP() {
    if (saveRel) {
        pending = true;
        return;
    }
    pending = false;
    if (ivs) ivs->SaveWithTime();
    saveRel = true;
    Invoke([this] { ReSave(); }, kPause);
}

void StoreAutoSave::ReSave() {
    saveRel = false;
    if (pending) SavePP();
}

void StoreAutoSave::Request() {
    if (auto* saver = eng::FindObjectOfType<StoreAutoSave>()) saver->SavePP();
}
