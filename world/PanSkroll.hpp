#pragma once
// A snapping list for any panel: entries one under another, 300 + compOffset apart, the one nearest
// the middle chosen and enlarged (1.0 to 1.5), the list easing onto it once no finger drags it and no
// fling runs. Unlike the map list it visits every entry each step and has no locks, glide or storage.
//
// It moves on the fixed step, so it rests while the game is frozen.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"

#include <vector>

class PanSkroll : public eng::Component {
  public:
    static constexpr float kEntryStep = 300.0f; // the distance of one entry from the next, less the gap

    std::vector<eng::Ref<eng::RectTransform>> components; // the entries in list order
    float snapSpeed = 10.0f;
    float compOffset = 0.0f; // the extra gap between entries, and the distance unit of the scale rule
    float scaleOffset = 1.0f;
    float scaleSpeed = 10.0f;
    eng::Ref<eng::ScrollRect> scrollRect;
    std::vector<eng::Vec2> compPos;   // the content position that centres each entry
    std::vector<eng::Vec2> compScale; // working scale of each entry
    eng::Ref<eng::RectTransform> contentRect;
    bool isScrolling = false;
    int selectedMapId = 0; // the entry nearest the middle
    eng::Vec2 contentVector;

    void Start() override;
    void FixedUpdate() override;

    // The list's drag: true while the finger drags it.
    void Scroll(bool scr);
    // Puts entry i in the middle at once (the list then rests there).
    void CentreOn(int i);
};
