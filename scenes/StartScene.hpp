#pragma once
// The start scene (index 0): the title screen with the play button, the tutorial question, and the
// first-launch panels (language picker, terms of use, consent) over it.

#include "frontend/SceneChanger.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace eng {
class Engine;
class IPrefs;
} // namespace eng

class InventorySaver;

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

// Shows the language picker while its animator's "Close" is false, fading it in and out.
class PickerVisibility : public eng::Component {
  public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::CanvasGroup> picker;
    float fadeSeconds = 0.2f;

    void Update() override;
};

// Builds scene 0. Built without a save store (tools, tests), it makes one in memory.
void BuildStartScene(eng::Engine& engine);

// The process's save store; made over `prefs` (or memory) when none exists yet. `prefs` must outlive it.
// Inside a build scope the store made here loads its record when the scope ends.
InventorySaver* EnsureSaveStore(eng::IPrefs* prefs = nullptr);

// Names of the objects tests and tools look for.
namespace StartSceneNames {
inline constexpr const char* kPlay = "PlayButton";
// The title artwork: a tap on it starts like the play button.
inline constexpr const char* kTitleArt = "TitleArt";
inline constexpr const char* kFirstLaunch = "FirstLaunch";
inline constexpr const char* kPicker = "LanguagePicker";
inline constexpr const char* kConfirm = "ConfirmLanguage";
inline constexpr const char* kTerms = "TermsPanel";
inline constexpr const char* kAccept = "AcceptTerms";
inline constexpr const char* kGdpr = "ConsentPanel";
inline constexpr const char* kAgree = "ConsentYes";
inline constexpr const char* kDecline = "ConsentNo";
inline constexpr const char* kGuide = "GuidePanel";
inline constexpr const char* kGuideYes = "GuideYes";
inline constexpr const char* kGuideNo = "GuideNo";
// Language entries of the picker: "Language0" .. "Language3".
inline constexpr const char* kLanguagePrefix = "Language";
} // namespace StartSceneNames
