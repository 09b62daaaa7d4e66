#pragma once
// Save requests from the scene's controls, at most one save per 5 seconds of game time. A request that
// comes while a save is that fresh is not dropped: it is kept and saved when the 5 seconds are over, so
// buying and then wearing within a second both reach the record.
#include "core/InventorySaver.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

class StoreAutoSave : public eng::Component {
  public:
    static constexpr float kPause = 5.0f;

    bool saveRel = false; // a save was made less than kPause seconds ago
    bool pending = false; // a request came while saveRel was set
    eng::Ref<InventorySaver> ivs;

    void OnEnable() override;
    void SavePP();
    void ReSave();

    // A save request from code that changed progress without a control of its own (a level-up):
    // goes to the scene's StoreAutoSave, and is dropped in a scene without one.
    static void Request();
};
