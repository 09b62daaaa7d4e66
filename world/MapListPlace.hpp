#pragma once
// Where the map list stands: "3 / 20" for the map nearest the middle, so the player knows there are more.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"
#include "world/MapManager.hpp"

class MapListPlace : public eng::Component {
  public:
    eng::Ref<MapManager> list;
    eng::Ref<eng::Text> text;

    void Update() override;

  private:
    int shown_ = -1;
};
