#pragma once
// The home button of the game scenes: back to the start scene while the tutorial is young, otherwise to
// the battle scene (a player past the first tutorial steps has no use for the start scene's questions).

#include "frontend/SceneChanger.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"

class MenuButton : public eng::Component {
  public:
    eng::Ref<SceneChanger> sc;

    // Bound to the home button.
    void GoHome();

    // The scene the home button leads to for the stored tutorial step.
    static int HomeScene();
};
