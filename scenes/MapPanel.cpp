/*
 * Builds the scrolling map list and the column of map numbers beside it. BuildMapPanel first
 * creates one entry per map of the content, then a MapManager over those entries, and only then
 * the listeners, the number column, MapChoice and MapListPlace, which all refer to that manager.
 * Drags reach the manager through ScrollDrag, and the buttons in an entry call it with the map's
 * id. The lists passed to the components run parallel, in the order of the content's map table,
 * and must stay that way.
 */
#include "scenes/MapPanel.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/GameUIController.hpp"
#include "frontend/Localization.hpp"
#include "frontend/ScreenPieces.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/EnemyPrefabs.hpp"
#include "scenes/PanelFrame.hpp"
#include "scenes/UiKit.hpp"
#include "world/MapChoice.hpp"
#include "world/MapIndex.hpp"
#include "world/MapListPlace.hpp"
#include "world/PanSkroll.hpp"
#include "world/ScrollDrag.hpp"

#include <string>

namespace {

using eng::GameObject;

// A text in the four languages the player may choose.
void Localize(GameObject* obj, const Localized& texts) {
    // The i-th text goes to language i, so the order of the languages in the content has to match
    // the one Localization uses.
    auto* loc = obj->AddComponent<Localization>();
    loc->text = obj->GetComponent<eng::Text>();
    for (int i = 0; i < Localization::kLanguages; ++i)
        loc->localization[static_cast<std::size_t>(i)] = texts[static_cast<std::size_t>(i)];
}

// Puts the number into the string of each language in advance, giving Localize a full set: a value
// of 20 yields one finished text with "20" per language.
Localized Formatted(const std::string& key, int value) {
    Localized out{};
    for (int i = 0; i < Localization::kLanguages; ++i)
        out[static_cast<std::size_t>(i)] = UiKit::Strings().Format(key, i, {std::to_string(value)});
    return out;
}

// The map numbers beside the list: a PanSkroll of one badge per map, linked to the list both ways.
eng::Ref<MapIndex> BuildMapIndex(const PanelFrame& frame, const ScreenPieces& pieces,
                                 const eng::Ref<MapManager>& manager, std::size_t count) {
    GameObject* view = frame.Node("Index");
    GameObject* content = frame.Node("Index/Content");
    // The view itself neither scrolls sideways nor holds the content at its ends; movement is
    // passed on to the PanSkroll through the ScrollDrag below.
    auto* scroll = view->AddComponentWith<eng::ScrollRect>([&](eng::ScrollRect& s) {
        s.content = content->GetComponent<eng::RectTransform>();
        s.horizontal = false;
        s.vertical = true;
        s.movementType = eng::MovementType::Unrestricted;
    });
    auto* drag = view->AddComponent<ScrollDrag>();
    view->AddComponent<eng::RectMask2D>(); // the numbers beyond the column's ends are not drawn
    std::vector<GameObject*> badges;
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* badge = pieces.Build("MapBadge", content);
        badge->name = "Badge" + std::to_string(i);
        // Names and indices count from 0 while the player sees numbers from 1: Badge0 shows "1".
        PanelFrame("maps", badge).Get<eng::Text>("Number")->text = std::to_string(i + 1);
        badges.push_back(badge);
    }
    // The components are added in badge order, so a position in this list is also the position of
    // the map in the manager's list.
    auto* pan = content->AddComponentWith<PanSkroll>([&](PanSkroll& p) {
        p.scrollRect = scroll;
        p.contentRect = content->GetComponent<eng::RectTransform>();
        p.compOffset = 20.0f;
        for (GameObject* b : badges)
            p.components.emplace_back(b->GetComponent<eng::RectTransform>());
    });
    const eng::Ref<PanSkroll> panRef = pan;
    drag->scroll.AddListener([panRef](bool scr) {
        if (panRef) panRef->Scroll(scr);
    });
    // MapIndex is given both the map list and the number column, which is why it is added after
    // the PanSkroll exists.
    auto* index = view->AddComponentWith<MapIndex>([&](MapIndex& x) {
        x.maps = manager;
        x.index = pan;
    });
    const eng::Ref<MapIndex> indexRef = index;
    // Choose takes the position in the list counted from 0, not the map's id as the manager's
    // ChangeMap does.
    for (std::size_t i = 0; i < badges.size(); ++i)
        PanelFrame::Bind(badges[i], [indexRef, i] {
            if (indexRef) indexRef->Choose(static_cast<int>(i));
        });
    return indexRef;
}

} // namespace

MapPanelParts BuildMapPanel(GameObject* parent, const ContentRegistry& tables) {
    const auto pieces = UiKit::Pieces("maps");
    const PanelFrame frame("maps", pieces->Build("MapList", parent));
    GameObject* root = frame.root();
    GameObject* list = frame.Node("List");
    GameObject* content = frame.Node("List/Content");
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
    // Filled once per entry in the loop below, so element i of both vectors belongs to maps[i] and
    // to parts.entries[i].
    std::vector<eng::Ref<GameObject>> chosenMarks, chooseButtons;
    for (const MapDef& map : maps) {
        const PanelFrame e("maps", pieces->Build("MapEntry", content));
        GameObject* entry = e.root();
        entry->name = "Map" + std::to_string(map.id);
        parts.entries.emplace_back(entry);
        // The picture's colour is the top colour of the map's day background.
        e.Node("Face/Picture")->GetComponent<eng::Image>()->color = battle::ToColor(map.backgroundDay.top);
        for (std::size_t i = 0; i < 3; ++i) {
            auto* img = e.Node("Face/Picture/Enemy" + std::to_string(i))->GetComponent<eng::Image>();
            // An entry has three enemy pictures. A map with two enemies leaves the third without a
            // definition, and an enemy the tables do not find gives null as well; in both cases
            // the picture is switched off and its sprite and tint are left alone.
            const EnemyDef* enemy =
                i < map.enemies.size() ? tables.enemies().FindEnemy(map.enemies[i]) : nullptr;
            img->gameObject()->SetActive(enemy != nullptr);
            if (!enemy) continue;
            img->sprite = enemy->icon;
            img->color = battle::ToColor(enemy->tint);
        }
        Localize(e.Node("Face/Name"), map.name);
        // The same level fills two texts, the requirement on the entry and the one on its lock, so
        // they cannot disagree.
        Localize(e.Node("Face/Need"), Formatted("map_from_level", map.needLevelToOpen));
        Localize(e.Node("Face/Lock/Text"), Formatted("map_opens_at", map.needLevelToOpen));
        chosenMarks.emplace_back(e.Node("Face/Chosen"));
        chooseButtons.emplace_back(e.Node("Face/Choose"));
    }

    // The four lists of the manager get one element per map in the same pass, so one index reaches
    // a map's entry, its lock, its ad button and its level. The entries must already exist, as
    // their parts are looked up here.
    parts.manager = content->AddComponentWith<MapManager>([&](MapManager& m) {
        m.scrollRect = scroll;
        m.contentRect = content->GetComponent<eng::RectTransform>();
        for (std::size_t i = 0; i < maps.size(); ++i) {
            m.maps.emplace_back(parts.entries[i]->GetComponent<eng::RectTransform>());
            m.lockPass.emplace_back(PanelFrame("maps", parts.entries[i].get()).Node("Face/Lock"));
            m.addOpenButtons.emplace_back(
                PanelFrame("maps", parts.entries[i].get()).Node("Face/Lock/AdOpen"));
            m.needLevelToOpen.push_back(maps[i].needLevelToOpen);
        }
    });
    const eng::Ref<MapManager> manager = parts.manager;
    // The listeners capture a Ref to the manager and test it before use, so an event that arrives
    // after the list is destroyed is ignored.
    drag->scroll.AddListener([manager](bool scr) {
        if (manager) manager->Scroll(scr);
    });
    // Both buttons pass the map's id, copied for each listener, so they do not depend on the
    // entry's position in the list.
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const int id = maps[i].id;
        PanelFrame::Bind(chooseButtons[i].get(), [manager, id] {
            if (manager) manager->ChangeMap(id);
        });
        PanelFrame("maps", parts.entries[i].get()).Bind("Face/Lock/AdOpen", [manager, id] {
            if (manager) manager->AdButtonDown(id);
        });
    }

    // Needs the finished manager, and is given the map count so that the column has exactly one
    // number per entry.
    parts.index = BuildMapIndex(frame, *pieces, manager, maps.size());

    // The ids are added in table order to line up with the buttons and marks: ids[i] names the map
    // whose button is chooseButtons[i].
    root->AddComponentWith<MapChoice>([&](MapChoice& c) {
        c.list = manager;
        c.chooseButtons = chooseButtons;
        c.chosenMarks = chosenMarks;
        for (const MapDef& map : maps)
            c.ids.push_back(map.id);
    });
    frame.Node("Header/Level")->AddComponentWith<GameUIController>([&](GameUIController& g) {
        g.levelText = frame.Node("Header/Level")->GetComponent<eng::Text>();
    });
    root->AddComponentWith<MapListPlace>([&](MapListPlace& p) {
        p.list = parts.manager;
        p.text = frame.Node("Header/Where")->GetComponent<eng::Text>();
    });
    return parts;
}
