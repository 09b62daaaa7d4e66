#pragma once
// The ore picture of a pack offer: the ore the pack would pay at the player's level.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"

#include <string>
#include <vector>

class ViewOreInPacks : public eng::Component {
  public:
    std::vector<std::string> icons; // one picture per entry of `levels`
    std::vector<eng::Color> tints;  // optional, by the same index: ores share a picture and differ by colour
    std::vector<int> levels;        // ascending; the level from which each picture shows
    eng::Ref<eng::Image> image;
    int levelOffset = 0; // added to the level: the legendary pack pays the ore of 50 levels on

    void OnEnable() override { UpdateIcon(); }
    void UpdateIcon();
};
