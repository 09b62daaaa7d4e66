#pragma once
// The helpers' camp (scene 9): a card for each of the four helpers with its level and the price of
// the next one (a tap buys a level, holding buys on), or, for a helper not hired yet, where it comes
// from; the top bar with home and the gold and diamond counters.

#include "frontend/ContentRegistry.hpp"
#include "magic/Helper.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <array>
#include <vector>

class HelpersScene : public eng::Component {
  public:
    static constexpr int kIndex = 9;

    static void Build(eng::Engine& engine, const ContentRegistry& content);
    static HelpersScene* Find();

    eng::Ref<eng::GameObject> homeButton;
    eng::Ref<MoneySystem> ms;
    // Knight, healer, warrior, mage.
    std::array<eng::Ref<Helper>, 4> helpers;
    std::array<eng::Ref<eng::GameObject>, 4> cards, locked;
    std::array<eng::Ref<eng::Text>, 4> whatTexts;
    std::vector<eng::ScopedListener> listeners;
};
