#pragma once
// The backups of the menu's backups tab (assets/ui/backups.json): the record now and the control that
// backs it up, the five backups newest first with their restore controls, the question before a
// restore, the note on what backups are, and from it the developer tools (assets/ui/developer.json).

#include "frontend/DataLogViewer.hpp"
#include "frontend/SceneChanger.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

struct BackupsPanelParts {
    eng::Ref<DataLogViewer> viewer;
    eng::Ref<eng::GameObject> info;      // the note, opened by the tab's info control
    eng::Ref<eng::GameObject> question;  // asked before a restore
    eng::Ref<eng::GameObject> developer; // the developer tools, opened from the note
};

// Builds the browser into `parent` (the tab's panel) and its pop-ups over the menu; a restore fades
// through `sc` to the start scene, which reads the restored record anew.
BackupsPanelParts BuildBackupsPanel(eng::GameObject* parent, const eng::Ref<SceneChanger>& sc);
