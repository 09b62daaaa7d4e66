#pragma once
// The menu of the start scene: the main buttons, the tabs they open, the plate with the open tab's
// name, the back button, and the play button that sends the player to the scene of their tutorial step.
//
// Every part shows or hides by its animator's "Close" (true hides it); MenuSlide plays that on screen.
// The menu takes no tab or back press for its first 3 seconds of game time, nor while a tab opens or
// closes.

#include "frontend/SceneChanger.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <vector>

class MenuManager : public eng::Component {
  public:
    static constexpr int kLeaving = 10; // index while the menu hands over to a game scene
    static constexpr float kInputLockSeconds = 3.0f;
    // The scene each tutorial step is played in, by "Guide" 0 to 18.
    static constexpr std::array<int, 19> kGuideScenes{3, 10, 9, 3, 3, 3, 1, 5, 1, 2,
                                                      1, 1,  1, 1, 7, 1, 1, 1, 8};

    std::vector<eng::Ref<eng::Animator>> anim;   // the main buttons
    std::vector<eng::Ref<eng::Animator>> panels; // one per tab index; entries may be empty
    eng::Ref<eng::Animator> tablet;              // the plate with the open tab's name
    eng::Ref<eng::Animator> back;
    std::vector<eng::Ref<eng::Text>> buttonsText; // the tab buttons' labels, by tab index
    eng::Ref<eng::GameObject> info;               // belongs to tab 3; the back button hides it
    eng::Ref<eng::GameObject> guideCheckPanel;    // asks whether to play the tutorial
    int index = 0;                                // the open tab; 0 none
    bool delay = true;                            // input lock
    eng::Ref<eng::Text> tabletText;
    eng::Ref<SceneChanger> sc;

    void Start() override;

    // A tab button.
    void ChangeTap(int i);
    // The back button.
    void OnButtonClick();
    // The play button: straight in for a player who has met the tutorial, otherwise asks first.
    void CheckForPlay();
    // The answers of the tutorial question; Play is also the way in for a player past the question.
    void Play();
    void NoGuide();

    // The scene the tutorial step `guide` leads to; a scene this game does not have leads to the battle.
    static int SceneForGuide(int guide);

  private:
    eng::Routine Unlock();
    eng::Routine OpenTab();
    eng::Routine CloseTab();
    static void SetClose(const eng::Ref<eng::Animator>& a, bool close);
    eng::Animator* Panel(int i) const;
};
