#pragma once
// The map list of the menu's maps tab (assets/ui/maps.json): one entry per map of the content, its
// locks by level, the ad that opens the first closed one early, the choice the battle then reads, and the
// map numbers beside the list that take it to a far map.

#include "frontend/ContentRegistry.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "world/MapIndex.hpp"
#include "world/MapManager.hpp"

#include <vector>

struct MapPanelParts {
    eng::Ref<MapManager> manager;
    std::vector<eng::Ref<eng::GameObject>> entries; // by map id
    eng::Ref<MapIndex> index;                       // the map numbers beside the list
};

// Builds the list into `parent` (the tab's panel) in the scene being built.
MapPanelParts BuildMapPanel(eng::GameObject* parent, const ContentRegistry& content);
