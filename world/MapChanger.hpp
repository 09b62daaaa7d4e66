#pragma once
// The battle background of the chosen map, by day and by night: a sky painted in bands from the
// picture's top colour to its bottom one.

#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "world/DayTimer.hpp"

#include <vector>

// A background picture: a vertical gradient.
struct SkyPicture {
    eng::Color top, bottom;
};

class MapChanger : public eng::Component {
  public:
    static constexpr int kBands = 24;

    std::vector<SkyPicture> backGroundsDay, backGroundsNight; // by map id
    eng::Ref<eng::GameObject> backGround;                     // holds the bands, made on first use
    int index = 0;
    eng::Ref<DayTimer> dt;
    eng::Ref<eng::GameObject> cache;

    void Start() override;
    void Change();

    // The picture shown now (the first map's for an id the lists do not hold).
    const SkyPicture* Current() const;

  private:
    eng::ScopedListener listener_;
};
