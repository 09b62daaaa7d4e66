#pragma once

#include "frontend/SceneChanger.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

// The play button's way into the game: straight in for a player who has met the tutorial, otherwise
// after asking whether to play it. The tutorial step picks the scene; a scene this build does not
// have yet leads to the battle scene.
class StartPlay : public eng::Component {
  public:
    eng::Ref<SceneChanger> sc;
    eng::Ref<eng::GameObject> guideCheckPanel;

    // The play button.
    void CheckForPlay();
    // The two answers of the tutorial question.
    void Play();
    void NoGuide();

    // The scene the tutorial step `guide` leads to.
    static int SceneForGuide(int guide);
};
