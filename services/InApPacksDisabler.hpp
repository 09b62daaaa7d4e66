#pragma once
// A pack offer of the store: shown while one of its packs is still to be bought and the player is far
// enough in the game (past the tutorial, or at `level`). It sits beside the offer and shows or hides
// `offer`, so it is still found when the offer is hidden.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "services/ViewOreInPacks.hpp"

#include <string>
#include <vector>

class InApPacksDisabler : public eng::Component {
  public:
    static constexpr int kGuideDone = 15; // past this tutorial step every offer shows

    int level = 0;
    std::vector<std::string> packKeys; // the once-only keys of the pack(s) the offer sells
    eng::Ref<ViewOreInPacks> ore;
    eng::Ref<eng::GameObject> offer; // the offer shown or hidden; this object when empty

    void Start() override { UpdateDisabler(); }
    void UpdateDisabler();
};
