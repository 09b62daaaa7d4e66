#pragma once
// The button that opens the spell book. The fade to the scene is the scene changer's, which lies above
// the spells and is handed in by the scene as `sc`.

#include "platform/engine/Component.hpp"

#include <functional>

class MagicScene : public eng::Component {
  public:
    std::function<void(int)> sc; // fades out and loads a scene
    int scene = 10;

    void Start() override;
    // Bound to the button.
    void ChangeScene();
};
