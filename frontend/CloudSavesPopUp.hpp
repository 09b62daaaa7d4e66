#pragma once
// The offer of the cloud copy at launch, when it is newer than this device's last save (or this
// device's save could not be read). Load replaces the record by the cloud copy; Close keeps the
// device record, which the next save uploads.
#include "frontend/SceneChanger.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

class CloudSavesPopUp : public eng::Component {
  public:
    eng::Ref<SceneChanger> sceneChanger;

    // The accept button: the cloud copy becomes the record, then the start scene is loaded again
    // (the scene change saves it) and the first-launch questions follow the loaded record.
    void LoadDataFromCloud();
    // The decline button.
    void Close();
};
