#pragma once

#include "platform/engine/Component.hpp"

// The rest offer and the rest pause of the battle scene.
class CheckForRest : public eng::Component {
  public:
    // Kills since the last rest taken through an ad; every ordinary kill raises it.
    static inline int mobsCount = 0;
    // A rest is under way; survives scene changes.
    static inline bool rest = false;
};
