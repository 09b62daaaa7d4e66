#pragma once
// The map numbers beside the map list: a PanSkroll of one badge per map that follows the list, and
// that the list follows when the player moves the numbers or taps one, so a far map is a flick away.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "world/MapManager.hpp"
#include "world/PanSkroll.hpp"

class MapIndex : public eng::Component {
  public:
    eng::Ref<MapManager> maps;
    eng::Ref<PanSkroll> index;

    void Update() override;
    // A badge's button: the list goes to map entry i.
    void Choose(int i);

  private:
    int listShown_ = -1;  // the map entry the numbers last followed
    int indexShown_ = -1; // the number the list last followed
};
