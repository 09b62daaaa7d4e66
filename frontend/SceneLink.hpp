#pragma once
// Marks a control of a screen file that leads to another scene ("scene": N on the node); the scene's
// builder binds it to its fader.

#include "platform/engine/Component.hpp"

class SceneLink : public eng::Component {
  public:
    int scene = 0;
};
