#pragma once
// The tutorial's conversations (assets/content/tutorial.json), their sentences read from a caption file
// (assets/strings/tutorial.json). Each scene that takes part lists the controls its conversations name
// and its conversations, one per tutorial step; every step from 0 to 18 has exactly one conversation,
// in the scene the menu's play button leads to for that step. A sentence names its caption ("say"; none
// for the marker that hands the controls to the player), whether the speaker panel steps aside while
// the player acts ("hide"), the controls it unlocks ("unlock") and the one whose press moves on
// ("press"; none: a tap on the panel). A conversation may wait for a level ("level"). A bad file throws
// ContentError naming the file, the line and the field.

#include "core/ContentFile.hpp"
#include "frontend/Scenes.hpp"

#include <filesystem>
#include <string>
#include <vector>

struct TutorialScene {
    int scene = 0;
    int stopUp = 19;
    // The controls by the names of their objects ("Name" or "Parent/Name"); entry 0 is none, so a
    // sentence's `lastButton` 0 means the panel.
    std::vector<std::string> controls;
    std::vector<Scenes> conversations;
    std::vector<int> levels; // per conversation: the level it waits for (0: none)
};

class TutorialContent {
  public:
    static constexpr int kSteps = 19;

    // `captions` is the caption file's text; `captionsFile` names it.
    static TutorialContent Parse(const std::string& file, const std::string& text,
                                 const std::string& captionsFile, const std::string& captions);
    static TutorialContent Load(const std::filesystem::path& file, const std::filesystem::path& captions);

    const std::vector<TutorialScene>& scenes() const { return scenes_; }
    // The scene's part of the tutorial; null when it takes none.
    const TutorialScene* ForScene(int scene) const;

  private:
    std::vector<TutorialScene> scenes_;
};
