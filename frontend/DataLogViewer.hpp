#pragma once
// The backup browser: the summary of the current record, one panel per backup (newest first) and the
// control that makes a new backup.

#include "frontend/DataViewPanel.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Text.hpp"

#include <vector>

class DataLogViewer : public eng::Component {
  public:
    eng::Ref<eng::Text> keys, diamonds, gold, level, magic; // the current record
    eng::Ref<eng::Animator> animator;                       // "Close" true hides the browser
    std::vector<eng::Ref<DataViewPanel>> panels;            // one per backup slot
    eng::Ref<eng::GameObject> noBackUps;                    // shown while there is none

    void Start() override;

    void Open();
    void Close();
    // The backup control: makes a backup of the current record and shows it.
    void CreateBackUp();
    // The current record's summary.
    void LoadCurrentData();
    // Each panel shows its backup; panels without one are left as they are.
    void FillPanels();
};
