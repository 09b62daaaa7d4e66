#pragma once
// A picture with a night face: it shows `nightSpr` by night and the picture it had at start by day.

#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "world/DayTimer.hpp"

#include <string>

class MapDay : public eng::Component {
  public:
    eng::Ref<eng::Image> spr;
    std::string nightSpr;
    std::string daySpr;
    eng::Ref<DayTimer> dt;
    eng::Ref<eng::GameObject> cache;

    void Start() override;
    void ChangeMapSprite();

  private:
    eng::ScopedListener listener_;
};
