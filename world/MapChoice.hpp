#pragma once
// What each map entry offers: the mark on the chosen map, the choose button on every other open one,
// nothing under a lock (the lock's own offer stands there).

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "world/MapManager.hpp"

#include <vector>

class MapChoice : public eng::Component {
  public:
    eng::Ref<MapManager> list;
    std::vector<eng::Ref<eng::GameObject>> chooseButtons, chosenMarks; // by list index
    std::vector<int> ids;                                              // each entry's map id

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();
};
