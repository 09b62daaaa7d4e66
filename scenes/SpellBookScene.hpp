#pragma once
// The spell book (scene 10): three pages of two columns of cards, the tabs that turn the pages (the light
// and the dark one also choose a path for its achievement), the spell points left with the ad that pays
// more, the chosen card's panel with its learn button, and the moment's "learned" notice. Every level
// bought and every ad reward asks for a save.

#include "frontend/ContentRegistry.hpp"
#include "magic/ButtonAdMagic.hpp"
#include "magic/MagicLockFunc.hpp"
#include "magic/Spell.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Event.hpp"
#include "progression/SkillPointShow.hpp"

#include <array>
#include <vector>

class SpellBookScene : public eng::Component {
  public:
    static constexpr int kIndex = 10;
    static constexpr int kPages = 3;

    static void Build(eng::Engine& engine, const ContentRegistry& content);
    static SpellBookScene* Find();

    std::array<eng::Ref<eng::GameObject>, kPages> pages, tabs;
    std::array<eng::Ref<MagicLockFunc>, kPages> locks;
    std::vector<eng::Ref<Spell>> cards; // page by page, column by column
    eng::Ref<Spell> chosen;
    eng::Ref<eng::GameObject> learnButton, adButton, learned, homeButton;
    eng::Ref<SkillPointShow> points;
    eng::Ref<ButtonAdMagic> ad;

    Spell* Card(const std::string& name) const;
    void ShowPage(int page);
    void Choose(Spell* card);

  private:
    eng::ScopedListener bought_, paid_;
};
