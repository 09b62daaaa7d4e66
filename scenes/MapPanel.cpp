#include "scenes/MapPanel.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/GameUIController.hpp"
#include "frontend/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/EnemyPrefabs.hpp"
#include "scenes/UiKit.hpp"
#include "world/MapChoice.hpp"
#include "world/MapListPlace.hpp"
#include "world/ScrollDrag.hpp"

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
    if (!obj) throw std::out_of_range("maps.json: no node " + path);
    return obj;
}

// A text in the four languages the player may choose.
void Localize(GameObject* obj, const Localized& texts) {
    auto* loc = obj->AddComponent<Localization>();
    loc->text = obj->GetComponent<eng::Text>();
    for (int i = 0; i < Localization::kLanguages; ++i)
        loc->localization[static_cast<std::size_t>(i)] = texts[static_cast<std::size_t>(i)];
}

Localized Formatted(const std::string& key, int value) {
    Localized out{};
    for (int i = 0; i < Localization::kLanguages; ++i)
        out[static_cast<std::size_t>(i)] = UiKit::Strings().Format(key, i, {std::to_string(value)});
    return out;
}

void Bind(GameObject* obj, std::function<void()> fn) {
    obj->GetComponent<eng::Button>()->onClick.AddListener([fn = std::move(fn)] {
        PlaySfx("Click");
        fn();
    });
}

} // namespace

MapPanelParts BuildMapPanel(GameObject* parent, const ContentRegistry& tables) {
    const auto pieces = UiKit::Pieces("maps");
    GameObject* root = pieces->Build("MapList", parent);
    GameObject* list = Child(root, "List");
    GameObject* content = Child(root, "List/Content");
    MapPanelParts parts;

    auto* scroll = list->AddComponentWith<eng::ScrollRect>([&](eng::ScrollRect& s) {
        s.content = content->GetComponent<eng::RectTransform>();
        s.horizontal = false;
        s.vertical = true;
        // The list snaps itself to its ends; the view does not pull it back.
        s.movementType = eng::MovementType::Unrestricted;
    });
    auto* drag = list->AddComponent<ScrollDrag>();

    const std::vector<MapDef>& maps = tables.maps().maps();
    std::vector<eng::Ref<GameObject>> chosenMarks, chooseButtons;
    for (const MapDef& map : maps) {
        GameObject* entry = pieces->Build("MapEntry", content);
        entry->name = "Map" + std::to_string(map.id);
        parts.entries.emplace_back(entry);
        Child(entry, "Face/Picture")->GetComponent<eng::Image>()->color =
            battle::ToColor(map.backgroundDay.top);
        for (std::size_t i = 0; i < 3; ++i) {
            auto* img = Child(entry, "Face/Picture/Enemy" + std::to_string(i))->GetComponent<eng::Image>();
            const EnemyDef* enemy =
                i < map.enemies.size() ? tables.enemies().FindEnemy(map.enemies[i]) : nullptr;
            img->gameObject()->SetActive(enemy != nullptr);
            if (!enemy) continue;
            img->sprite = enemy->icon;
            img->color = battle::ToColor(enemy->tint);
        }
        Localize(Child(entry, "Face/Name"), map.name);
        Localize(Child(entry, "Face/Need"), Formatted("map_from_level", map.needLevelToOpen));
        Localize(Child(entry, "Face/Lock/Text"), Formatted("map_opens_at", map.needLevelToOpen));
        chosenMarks.emplace_back(Child(entry, "Face/Chosen"));
        chooseButtons.emplace_back(Child(entry, "Face/Choose"));
    }

    parts.manager = content->AddComponentWith<MapManager>([&](MapManager& m) {
        m.scrollRect = scroll;
        m.contentRect = content->GetComponent<eng::RectTransform>();
        for (std::size_t i = 0; i < maps.size(); ++i) {
            m.maps.emplace_back(parts.entries[i]->GetComponent<eng::RectTransform>());
            m.lockPass.emplace_back(Child(parts.entries[i].get(), "Face/Lock"));
            m.addOpenButtons.emplace_back(Child(parts.entries[i].get(), "Face/Lock/AdOpen"));
            m.needLevelToOpen.push_back(maps[i].needLevelToOpen);
        }
    });
    const eng::Ref<MapManager> manager = parts.manager;
    drag->scroll.AddListener([manager](bool scr) {
        if (manager) manager->Scroll(scr);
    });
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const int id = maps[i].id;
        Bind(chooseButtons[i].get(), [manager, id] {
            if (manager) manager->ChangeMap(id);
        });
        Bind(Child(parts.entries[i].get(), "Face/Lock/AdOpen"), [manager, id] {
            if (manager) manager->AdButtonDown(id);
        });
    }

    root->AddComponentWith<MapChoice>([&](MapChoice& c) {
        c.list = manager;
        c.chooseButtons = chooseButtons;
        c.chosenMarks = chosenMarks;
        for (const MapDef& map : maps)
            c.ids.push_back(map.id);
    });
    Child(root, "Header/Level")->AddComponentWith<GameUIController>([&](GameUIController& g) {
        g.levelText = Child(root, "Header/Level")->GetComponent<eng::Text>();
    });
    root->AddComponentWith<MapListPlace>([&](MapListPlace& p) {
        p.list = parts.manager;
        p.text = Child(root, "Header/Where")->GetComponent<eng::Text>();
    });
    return parts;
}
