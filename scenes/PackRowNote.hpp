#pragma once
// The word in place of the pack offers while none of them is shown: from which level the next pack is
// offered, or that every pack is the player's already.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"
#include "services/InApPacksDisabler.hpp"

#include <array>

class PackRowNote : public eng::Component {
  public:
    std::array<eng::Ref<InApPacksDisabler>, 3> offers;
    eng::Ref<eng::GameObject> note;
    eng::Ref<eng::Text> text;

    // The offers show and hide at every refresh of the store; the note follows them.
    void LateUpdate() override;

  private:
    int shownLevel_ = -2; // the level the note names; -1 every pack bought
};
