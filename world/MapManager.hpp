#pragma once
// The map list: the maps one under another, snapping to the one nearest the middle and enlarging the
// ones near it. Each map opens at a player level; the first map still closed can be opened early by a
// rewarded ad, one at a time, until the level opens it for good. Choosing a map stores it under "Map"
// for the battle, and the list position under "MapStart", to which the next visit glides back.
//
// The list moves on the fixed step, so it rests while the game is frozen.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "world/SnapList.hpp"

#include <vector>

class MapManager : public eng::Component {
  public:
    static constexpr float kEntryStep = 1000.0f; // the distance of one entry from the next, less the gap
    static constexpr float kFlingSpeed = SnapList::kFlingSpeed; // faster than this the list does not snap
    static constexpr float kGlideSpeed = 5000.0f;               // per list index of the distance glided

    std::vector<eng::Ref<eng::RectTransform>> maps; // the entries in list order
    float snapSpeed = 10.0f;
    float mapOffset = 100.0f; // the extra gap between entries, and the distance unit of the scale rule
    float scaleOffset = 1.0f;
    float scaleSpeed = 10.0f;
    eng::Ref<eng::ScrollRect> scrollRect;
    std::vector<eng::Vec2> mapPos;   // the content position that centres each entry
    std::vector<eng::Vec2> mapScale; // working scale of each entry
    eng::Ref<eng::RectTransform> contentRect;
    int selectedMapId = 0;
    bool isScrolling = false;
    eng::Vec2 contentVector;
    std::vector<eng::Ref<eng::GameObject>> lockPass;       // each map's lock
    std::vector<eng::Ref<eng::GameObject>> addOpenButtons; // each map's ad unlock
    std::vector<int> needLevelToOpen;
    int mapStart = 0;

    void Start() override;

    // A map's choose button.
    void ChangeMap(int id);
    // A map's ad unlock: the ad's reward opens map `id` now and at every later visit.
    void AdButtonDown(int id);
    // The list's drag: true while the finger drags it.
    void Scroll(bool scr);
    // Puts map entry i in the middle at once (the map numbers beside the list); nothing while gliding.
    void JumpTo(int i);

    // The target scale of an entry `d` away from the middle.
    float TargetScale(float d) const;
    // Whether the list is still gliding to where the last visit left it.
    bool gliding() const { return gliding_; }

  private:
    void Layout();
    void Locks();
    eng::Routine List();
    void SnapStep();
    SnapList::Settings Settings() const;
    eng::Vec2 Cur() const;
    bool gliding_ = true;
};
