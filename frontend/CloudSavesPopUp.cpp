#include "frontend/CloudSavesPopUp.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/FirstEnterManager.hpp"
#include "platform/engine/GameObject.hpp"

void CloudSavesPopUp::LoadDataFromCloud() {
    InventorySaver::Store().LoadCloudSave();
    gameObject()->SetActive(false);
    if (sceneChanger) sceneChanger->FadeTo(0);
    if (FirstEnterManager::Instance) FirstEnterManager::Instance->OnDataLoaded();
}

void CloudSavesPopUp::Close() {
    InventorySaver::Store().DeclineCloudSave();
    gameObject()->SetActive(false);
}
