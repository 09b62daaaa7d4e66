#pragma once
// The language picker: a horizontal list of the four languages that snaps to the entry nearest the
// centre and scales entries by their distance from it. Confirming stores the choice and refreshes
// every localized text and picture of the scene.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector.hpp"
#include "platform/ui/RectTransform.hpp"

#include <vector>

class LanguagueSet : public eng::Component {
  public:
    std::vector<eng::Ref<eng::GameObject>> languages; // one entry per language, in index order
    eng::Ref<eng::RectTransform> content;             // the list's content, scrolled by its position
    float scaleOffset = 1.0f;
    float scaleSpeed = 1.0f;
    std::vector<eng::Vec2> langPos;   // content position that centres entry i
    std::vector<eng::Vec2> langScale; // working scale per entry
    eng::Vec2 contentVector{};
    eng::Vec2 contentPos{}; // stored content position ("Content")
    int selectedLang = 0;
    bool scrolling = false;
    bool first = false;

    void Start() override;
    void FixedUpdate() override;

    // The confirm control: stores a changed choice and refreshes the scene's localized pieces.
    void SaveLanguage();
    // Re-applies the stored language to every localized text, then every localized picture and mark.
    static void UpdateLanguages();
    // Bound to the list's drag events.
    void Scrolling(bool scroll) { scrolling = scroll; }

    // The smooth step 3k^2 - 2k^3 of k clamped to 0..1.
    static float SmoothStep(float k);
};
