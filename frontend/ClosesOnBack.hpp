#pragma once
// A panel that back (Escape, a phone's back button) closes. The open panels form a stack in the order
// they opened; back closes the one on top, the way its own close control would, so a question over a
// panel goes first and the panel under it next.
//
// Screen files mark a panel with "back": the path of its close button below it, or true for a panel that
// closes with a tap on itself (a button) or else simply hides.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"

#include <vector>

class ClosesOnBack : public eng::Component {
  public:
    eng::Ref<eng::Button> close; // pressed by back; none: back hides the panel

    void OnEnable() override;
    void OnDisable() override;

    // Closes the panel opened last that is still open; false when none is open. A panel whose close
    // control is locked (the tutorial holds it) stays, and back is spent on it all the same.
    static bool CloseTop();
    // The panel back would close now; nullptr when none is open.
    static ClosesOnBack* Top();

  private:
    static std::vector<eng::Ref<ClosesOnBack>>& Open();
};
