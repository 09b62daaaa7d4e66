#include "scenes/BackupsPanel.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/UiKit.hpp"

#include <functional>
#include <string>

namespace {

using eng::GameObject;

GameObject* Child(GameObject* obj, const std::string& path) {
    std::size_t begin = 0;
    while (obj && begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        GameObject* found = nullptr;
        for (GameObject* c : obj->children())
            if (c->name == name) found = c;
        obj = found;
        begin = end + 1;
    }
    if (!obj) throw std::out_of_range("backups.json: no node " + path);
    return obj;
}

eng::Text* TextAt(GameObject* obj, const std::string& path) {
    return Child(obj, path)->GetComponent<eng::Text>();
}

void Bind(GameObject* obj, std::function<void()> fn) {
    obj->GetComponent<eng::Button>()->onClick.AddListener([fn = std::move(fn)] {
        PlaySfx("Click");
        fn();
    });
}

} // namespace

BackupsPanelParts BuildBackupsPanel(GameObject* parent, const eng::Ref<SceneChanger>& sc) {
    const auto pieces = UiKit::Pieces("backups");
    GameObject* root = pieces->Build("Backups", parent);
    GameObject* popups = pieces->Build("BackupsCanvas", nullptr);
    BackupsPanelParts parts;
    parts.info = Child(popups, "Info");
    parts.question = Child(popups, "RestoreQuestion");

    auto* viewer = root->AddComponentWith<DataLogViewer>([&](DataLogViewer& v) {
        const std::string now = "Now/Face/Summary/";
        v.gold = TextAt(root, now + "Gold/Face/Value");
        v.diamonds = TextAt(root, now + "Diamonds/Face/Value");
        v.level = TextAt(root, now + "Level/Face/Value");
        v.magic = TextAt(root, now + "Magic/Face/Value");
        v.keys = TextAt(root, now + "Keys/Face/Value");
        v.noBackUps = Child(root, "Empty");
    });
    parts.viewer = viewer;
    auto* yes = Child(popups, "RestoreQuestion/Card/Face/Yes")->GetComponent<eng::Button>();
    auto* no = Child(popups, "RestoreQuestion/Card/Face/No")->GetComponent<eng::Button>();
    for (int i = 0; i < InventorySaver::kMaxBackUps; ++i) {
        GameObject* slot = Child(root, "Slot" + std::to_string(i));
        auto* panel = slot->AddComponentWith<DataViewPanel>([&](DataViewPanel& p) {
            const std::string sum = "Face/Summary/";
            p.topTitle = TextAt(slot, "Face/Date");
            p.gold = TextAt(slot, sum + "Gold/Face/Value");
            p.diamonds = TextAt(slot, sum + "Diamonds/Face/Value");
            p.level = TextAt(slot, sum + "Level/Face/Value");
            p.magic = TextAt(slot, sum + "Magic/Face/Value");
            p.keys = TextAt(slot, sum + "Keys/Face/Value");
            p.yesButton = yes;
            p.noButton = no;
            p.dataLogViewer = eng::Ref<eng::Component>(viewer);
            p.sceneChanger = sc;
            p.summary = Child(slot, "Face/Summary");
            p.restore = Child(slot, "Face/Restore");
            p.unreadable = Child(slot, "Face/Unreadable");
            p.question = parts.question;
        });
        viewer->panels.emplace_back(panel);
        const eng::Ref<DataViewPanel> ref = panel;
        Bind(Child(slot, "Face/Restore"), [ref] {
            if (ref) ref->ClickOnButton();
        });
    }
    for (eng::Button* answer : {yes, no})
        answer->onClick.AddListener([] { PlaySfx("Click"); });

    const eng::Ref<DataLogViewer> ref = viewer;
    Bind(Child(root, "Now/Face/Make"), [ref] {
        if (ref) ref->CreateBackUp();
    });
    const eng::Ref<GameObject> info = parts.info;
    Bind(Child(root, "Now/Face/InfoButton"), [info] {
        if (info) info->SetActive(true);
    });
    Bind(Child(popups, "Info/Card/Face/Close"), [info] {
        if (info) info->SetActive(false);
    });
    return parts;
}
