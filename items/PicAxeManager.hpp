#pragma once
// Shows what the owned pickaxe tier means on the cave screen: the pickaxe in the hero's hand, which
// tier offers are unlocked and pressable, and how many caves are open (1, 3, 4, 5 or 7).

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"

#include <functional>
#include <vector>

class PicAxeManager : public eng::Component {
  public:
    // Scene configuration.
    std::vector<eng::Ref<eng::GameObject>> hand;      // the pickaxe in the hand for tiers 1..5
    std::vector<eng::Ref<eng::GameObject>> locks;     // lock overlays, one per tier offer in order
    std::vector<eng::Ref<eng::Button>> interact;      // the tier offers' buttons
    std::vector<eng::Ref<eng::GameObject>> caves;     // at least 7 cave entries
    std::vector<eng::Ref<eng::GameObject>> caveLocks; // optional: a closed cave's sign, beside each entry

    // Told the owned tier after every recount (the screen's "owned" line).
    std::function<void(int tier)> recounted;

    // Working state.
    int count = 1; // owned tier

    // Caves open at tier t.
    static int OpenCaves(int tier);

    void Start() override;
    void ReCount();
};
