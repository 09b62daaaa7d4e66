#include "frontend/CloudSavesPopUp.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/FirstEnterManager.hpp"
#include "platform/engine/GameObject.hpp"

void CloudSavesPopUp::LoadDataFromCloud() {
    // A copy that cannot be read leaves the record and this scene as they are, and says why.
    if (!InventorySaver::Store().LoadCloudSave()) return;
    gameObject()->SetActive(false);
    if (sceneChanger) sceneChanger->FadeTo(0);
    if (FirstEnterManager::Instance) FirstEnterManager::Instance->OnDataLoaded();
}

void CloudSavesPopUp::Close() {
    InventorySaver::Store().DeclineCloudSave();
    gameObject()->SetActive(false);
}
