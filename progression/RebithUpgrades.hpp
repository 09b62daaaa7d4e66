#pragma once
// One bonus of the rebirth shop. Its key holds the bonus value of the level bought (`multiple[level]`);
// every purchase costs the same diamonds and counts toward "MaxLevel", the levels bought in total over
// all eight bonuses. The first three levels of a bonus are always for sale; level k + 1 (k >= 3) needs
// 3 * k levels bought in total.

#include "core/MoneySystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

class RebithUpgrades : public eng::Component {
  public:
    // Raised after every level bought, so the scene saves and refreshes the other bonuses.
    static inline eng::Event<> bought;

    // Scene configuration.
    std::string name;          // the bonus key, "RebithOne" ... "RebithEight"
    int cost = 0;              // diamonds per level
    std::vector<int> multiple; // the value at each level, 0 first
    std::string unit = "%";    // shown after the value
    eng::Ref<eng::Text> levelText, multText, maxLevelText, needLevelText, costText;
    eng::Ref<eng::GameObject> descText; // the bonus's description
    eng::Ref<eng::GameObject> panel;    // the requirement message
    eng::Ref<MoneySystem> ms;

    // Working state.
    int level = 0;    // index of the key's value in `multiple`
    int maxLevel = 0; // "MaxLevel"

    void Start() override;
    // Buys the next level (bound to the bonus's buy control); true when a level was sold.
    bool OnUse();
    // Rewrites the texts.
    void Changed();

    bool atMax() const { return level >= static_cast<int>(multiple.size()) - 1; }
    // Whether the levels bought in total allow the next level.
    bool RequirementMet() const { return level < 3 || maxLevel >= 3 * level; }

    // The level of a stored value: its index in `values`; a value the list lacks (an older table, an
    // edited record) counts as the highest level whose value it reaches, so the bonus is neither lost
    // nor left without a level.
    static int LevelOf(const std::vector<int>& values, int stored);
};
