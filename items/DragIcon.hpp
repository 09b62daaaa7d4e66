#pragma once
// The icon of a slot while the player drags it: lifted under a carrier object above the grid so it
// draws over every other slot, following the pointer, and put back in its place under its slot when
// the drag ends, whatever the drop did.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector.hpp"

class DragIcon {
  public:
    // Lifts `icon` from its slot under `handler` (or leaves it where it is without one).
    void Lift(eng::GameObject* icon, eng::GameObject* handler);
    void Follow(eng::Vec2 canvasPoint);
    // Back under its slot at its old sibling place and position.
    void Return();
    bool lifted() const { return static_cast<bool>(icon_); }

  private:
    eng::Ref<eng::GameObject> icon_, slot_;
    std::size_t sibling_ = 0;
    eng::Vec3 position_{};
    eng::Vec2 anchorMin_{}, anchorMax_{}, sizeDelta_{};
};
