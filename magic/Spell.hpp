#pragma once
// One card of the spell book. Selecting it shows its description and icon in the shared panel and gives
// the shared learn button this card's purchase when the spell points cover the next level. A level is
// stored under the card's key, which the battle and the passive effects read when they start.

#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/SkillPointShow.hpp"

#include <string>
#include <vector>

class Spell : public eng::Component {
  public:
    // Set at the end of a card start or purchase that finds one of the four ultimate spells at its top
    // level; cleared by a rebirth.
    static inline bool lastAchieve = false;
    // Raised after every level bought, so the scene saves and refreshes what depends on the points.
    static inline eng::Event<> bought;

    // Scene configuration.
    std::string nameSpell; // storage key of the level
    std::vector<int> cost; // cost[i]: points from level i to i + 1; the last entry is never paid
    std::vector<std::string> description; // by language index
    std::vector<std::string> title;       // the spell's name, by language index
    std::vector<std::string> levelLines;  // in the current language, one per level: what it does now and next
    std::string lockedText;               // shown instead while the card is locked
    bool unlock = false;                  // counts as opening the next card of its column
    bool white = false;                   // of the white path
    eng::Ref<eng::Button> btn;            // the shared learn button
    eng::Ref<eng::Image> imgBtn;          // the shared large icon
    eng::Ref<eng::Text> descriptText;     // the shared description
    eng::Ref<eng::Text> titleText;        // the shared name line, optional
    eng::Ref<eng::GameObject> buyEffect;  // its child 2 carries an image
    eng::Ref<SkillPointShow> points;      // the scene's spell-point counter
    eng::Ref<eng::Component> magicLock;   // the MagicLockFunc of the card's page
    // The card's own parts.
    eng::Ref<eng::GameObject> lockPanel, moneyPanel, costPanel;
    eng::Ref<eng::Text> costText, levelText;
    eng::Ref<eng::Image> iconImage;

    // Working state.
    int index = 0;
    int lang = 0;
    int skillPoint = 0;
    std::string icon; // sprite of iconImage

    void Start() override;

    // Bound to the card.
    void AddFunc();
    // Attached to the learn button by AddFunc.
    void BuySpell();

    int maxLevel() const noexcept { return cost.empty() ? 0 : static_cast<int>(cost.size()) - 1; }
    bool atMax() const noexcept { return index >= maxLevel(); }
    bool locked() const { return lockPanel && lockPanel->activeSelf(); }

  private:
    void ShowTexts();
    void ShowDescription();
    bool IsUltimate() const;
};
