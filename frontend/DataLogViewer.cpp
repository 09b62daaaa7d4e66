/*
 * Shows text summaries that the save store prepares. Start and CreateBackUp fill both the backup
 * panels and the current record, while Open refreshes only the current record.
 */
#include "frontend/DataLogViewer.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"

void DataLogViewer::Start() {
    FillPanels();
    LoadCurrentData();
}

void DataLogViewer::Open() {
    if (animator) animator->SetBool("Close", false);
    LoadCurrentData();
}

void DataLogViewer::Close() {
    if (animator) animator->SetBool("Close", true);
}

// The sound marks success only; the panels and summary are read again either way.
void DataLogViewer::CreateBackUp() {
    if (InventorySaver::Store().CreateBackUpAndSave()) PlaySfx("Sell");
    FillPanels();
    LoadCurrentData();
}

void DataLogViewer::LoadCurrentData() {
    const SaveDataViewContainer now = InventorySaver::Store().GetSaveDataViewContainer();
    if (keys) keys->text = now.keys;
    if (diamonds) diamonds->text = now.diamonds;
    if (gold) gold->text = now.gold;
    if (level) level->text = now.level;
    if (magic) magic->text = now.magicPoints;
}

void DataLogViewer::FillPanels() {
    const std::vector<SaveDataViewContainer> all = InventorySaver::Store().GetBackUpViewContainers();
    // Panels and backups pair by index up to the shorter list: three panels and two backups leave
    // the third panel untouched, and backups beyond the panels are not shown.
    for (std::size_t i = 0; i < panels.size() && i < all.size(); ++i)
        if (panels[i]) panels[i]->SetData(all[i]);
    if (noBackUps) noBackUps->SetActive(all.empty());
}
