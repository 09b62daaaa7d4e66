/*
 * Builds the backups tab from two frames of the same "backups" screen, one under the tab's panel
 * and one for the pop-ups. A single viewer component holds the texts of the current record and a
 * panel for each backup slot, and each slot panel points back to that viewer, so the viewer has to
 * exist before the slots are set up. Presses reach the viewer and the slot panels through bound
 * listeners, and the handles go back to the caller in BackupsPanelParts.
 */
#include "scenes/BackupsPanel.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/DeveloperPanel.hpp"
#include "scenes/PanelFrame.hpp"

#include <string>

using eng::GameObject;

BackupsPanelParts BuildBackupsPanel(GameObject* parent, const eng::Ref<SceneChanger>& sc) {
    const PanelFrame root = PanelFrame::Build("backups", "Backups", parent);
    // No parent is given here, so the pop-ups stay outside the tab's panel.
    const PanelFrame popups = PanelFrame::Build("backups", "BackupsCanvas", nullptr);
    BackupsPanelParts parts;
    parts.info = popups.Node("Info");
    parts.question = popups.Node("RestoreQuestion");

    auto* viewer = root.root()->AddComponentWith<DataLogViewer>([&](DataLogViewer& v) {
        const std::string now = "Now/Face/Summary/";
        v.gold = root.Get<eng::Text>(now + "Gold/Face/Value");
        v.diamonds = root.Get<eng::Text>(now + "Diamonds/Face/Value");
        v.level = root.Get<eng::Text>(now + "Level/Face/Value");
        v.magic = root.Get<eng::Text>(now + "Magic/Face/Value");
        v.keys = root.Get<eng::Text>(now + "Keys/Face/Value");
        v.noBackUps = root.Node("Empty");
    });
    parts.viewer = viewer;
    // One question serves all the slots, so each slot panel receives the same two buttons.
    auto* yes = popups.Get<eng::Button>("RestoreQuestion/Card/Face/Yes");
    auto* no = popups.Get<eng::Button>("RestoreQuestion/Card/Face/No");
    // The screen needs a node for each number from Slot0 to kMaxBackUps - 1. Panels are appended
    // in this order, so panels[2] belongs to Slot2.
    for (int i = 0; i < InventorySaver::kMaxBackUps; ++i) {
        const PanelFrame slot = root.At("Slot" + std::to_string(i));
        auto* panel = slot.root()->AddComponentWith<DataViewPanel>([&](DataViewPanel& p) {
            const std::string sum = "Face/Summary/";
            p.topTitle = slot.Get<eng::Text>("Face/Date");
            p.gold = slot.Get<eng::Text>(sum + "Gold/Face/Value");
            p.diamonds = slot.Get<eng::Text>(sum + "Diamonds/Face/Value");
            p.level = slot.Get<eng::Text>(sum + "Level/Face/Value");
            p.magic = slot.Get<eng::Text>(sum + "Magic/Face/Value");
            p.keys = slot.Get<eng::Text>(sum + "Keys/Face/Value");
            p.yesButton = yes;
            p.noButton = no;
            p.dataLogViewer = eng::Ref<eng::Component>(viewer);
            p.sceneChanger = sc;
            p.summary = slot.Node("Face/Summary");
            p.restore = slot.Node("Face/Restore");
            p.unreadable = slot.Node("Face/Unreadable");
            p.question = parts.question;
        });
        viewer->panels.emplace_back(panel);
        // The listener keeps a Ref and tests it, so a press after the panel is gone does nothing.
        const eng::Ref<DataViewPanel> ref = panel;
        slot.Bind("Face/Restore", [ref] {
            if (ref) ref->ClickOnButton();
        });
    }
    // Added outside the slot loop, so an answer clicks once and not once per slot.
    for (eng::Button* answer : {yes, no})
        answer->onClick.AddListener([] { PlaySfx("Click"); });

    const eng::Ref<DataLogViewer> ref = viewer;
    root.Bind("Now/Face/Make", [ref] {
        if (ref) ref->CreateBackUp();
    });
    const eng::Ref<GameObject> info = parts.info;
    root.Bind("Now/Face/InfoButton", [info] {
        if (info) info->SetActive(true);
    });
    popups.Bind("Info/Card/Face/Close", [info] {
        if (info) info->SetActive(false);
    });
    // The developer tools are asked for from the note on backups.
    const DeveloperPanel developer = DeveloperPanel::Build(sc);
    parts.developer = developer.panel;
    // The note is hidden first, so it does not stay up together with the developer tools.
    popups.Bind("Info/Card/Face/Developer", [info, developer] {
        if (info) info->SetActive(false);
        developer.Open();
    });
    return parts;
}
