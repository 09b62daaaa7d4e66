#pragma once
// The tutorial over a scene: builds the speaker panel (assets/ui/dialogue.json) into the scene being
// built, gives its DialogueManager the scene's conversations and the scene's controls they name, and
// joins the game's own tutorial hooks (the level-up panel, the armory's purchase pop-up, wearing) to it.

#include "frontend/ContentRegistry.hpp"
#include "frontend/DialogueManager.hpp"

#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
class Button;
} // namespace eng

namespace TutorialNames {
inline constexpr const char* kDialogue = "Dialogue";
inline constexpr const char* kSpeaker = "Speaker";
inline constexpr const char* kBubble = "Bubble";
} // namespace TutorialNames

// Call after the scene's own widgets are built. Null when the scene takes no part in the tutorial.
DialogueManager* AttachTutorial(eng::Engine& engine, int scene, const ContentRegistry& content);

// The button a control name of the tutorial content stands for: the object of that name ("Name"), or of
// that name under a parent of the other ("Parent/Name"), among every object of the engine, shown or not.
// Null when there is none or it carries no button.
eng::Button* FindControl(eng::Engine& engine, const std::string& name);
